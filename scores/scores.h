// Resource and control ids of the best time entry dialog and the High Scores dialog, shared by
// their dialog procedures and their templates.
#pragma once

// Best time entry dialog.
#define IDD_BESTTIME 103
#define IDC_NAMEEDIT 1037
#define IDC_PLACETEXT 1039

// High Scores dialog.
#define IDD_HIGHSCORES 165
#define IDC_SMALLNAME1 1024  // 1024 to 1026: names of places 1 to 3
#define IDC_SMALLTIME1 1027  // 1027 to 1029: times
#define IDC_LARGENAME1 1030  // 1030 to 1032
#define IDC_LARGETIME1 1033  // 1033 to 1035
#define IDC_RESETLARGE 1017
#define IDC_RESETLOWER 1018
#define IDC_RESETALL 1021
#define IDC_TABS 1023
#define IDC_SMALLBOX 1042
#define IDC_SMALLPLACE1 1043  // 1043 to 1045: place labels of the Small box
#define IDC_LARGEBOX 1090
#define IDC_STATSBOX 1066
#define IDC_STATSEASY 1067
#define IDC_STATSNORMAL 1068
#define IDC_STATSHARD 1069
#define IDC_STATSSMALLLABEL 1070
#define IDC_STATSLARGELABEL 1071
#define IDC_STATSSMALLROW 1072
#define IDC_STATSLARGEROW 1073
