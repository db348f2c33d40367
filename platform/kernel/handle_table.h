// SPDX-License-Identifier: MIT
// Tables of kernel objects behind HANDLE values: open files and file searches. All tables
// draw their values from one counter, so a handle of one kind is never valid as another.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "ce/types.h"

namespace ce::kernel {

// A fresh handle value, never null nor INVALID_HANDLE_VALUE.
HANDLE NextHandleValue();

template <typename Object>
class HandleTable {
public:
    HANDLE Add(std::unique_ptr<Object> object) {
        const HANDLE handle = NextHandleValue();
        std::lock_guard lock(mutex_);
        objects_.emplace(handle, std::move(object));
        return handle;
    }

    // The object behind `handle`, or null. The device's file calls run on one thread, so the
    // object stays valid until that thread removes it.
    Object* Find(HANDLE handle) {
        std::lock_guard lock(mutex_);
        auto found = objects_.find(handle);
        return found == objects_.end() ? nullptr : found->second.get();
    }

    // Takes the object out of the table; null when `handle` is not one of its handles.
    std::unique_ptr<Object> Remove(HANDLE handle) {
        std::lock_guard lock(mutex_);
        auto found = objects_.find(handle);
        if (found == objects_.end()) {
            return nullptr;
        }
        std::unique_ptr<Object> object = std::move(found->second);
        objects_.erase(found);
        return object;
    }

private:
    std::mutex mutex_;
    std::map<HANDLE, std::unique_ptr<Object>> objects_;
};

}  // namespace ce::kernel
