// SPDX-License-Identifier: MIT
// A shared library opened while the program runs, for the libraries the device needs only now
// and then (the font rasterizer, PNG writing): linked at start, their pages would be mapped
// into every process, and they could never be let go of again.
#pragma once

namespace ce::kernel {

class SharedLibrary {
public:
    // Opens the library by its soname ("libpng16.so.16"); Loaded() says whether that worked.
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    // Points `function` at the library's function `name`; false when it has none.
    template <typename FunctionPointer>
    bool Bind(FunctionPointer& function, const char* name) const {
        function = reinterpret_cast<FunctionPointer>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name) const;

    void* handle_;
};

}  // namespace ce::kernel
