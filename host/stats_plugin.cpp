/*
 * Loads the plug-in with dlopen, resolving every symbol at load time and keeping them out of the
 * global namespace, then looks up each of the eight exports by its plain name into the typed
 * pointer members. Any failure throws InputError. The library handle is owned by a unique_ptr
 * whose Closer calls dlclose, unless leaveLoaded has released it.
 */
#include "host/stats_plugin.h"

#include "host/input_error.h"

#include <dlfcn.h>
#include <string>

namespace ubaspring {
namespace {

// Function is deduced from the member it fills, so the cast produces exactly the pointer type
// declared for that export.
template <typename Function> void resolve(void* handle, const char* name, Function& function) {
    void* address = dlsym(handle, name);
    if (address == nullptr) {
        throw InputError(std::string("the plug-in has no export ") + name);
    }
    function = reinterpret_cast<Function>(address);
}

} // namespace

// unique_ptr calls this only for a non-null handle, so a failed dlopen is never closed.
void StatsPlugin::Closer::operator()(void* handle) const {
    dlclose(handle);
}

StatsPlugin::StatsPlugin(const std::filesystem::path& library)
    : handle_(dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        // dlerror explains the last dl failure; when it has nothing to say, the library's path is
        // named instead.
        const char* reason = dlerror();
        throw InputError("cannot load the plug-in: " +
                         std::string(reason != nullptr ? reason : library.string()));
    }
    // If any lookup throws, the already constructed handle_ is destroyed with the object, so the
    // library is closed again.
    resolve(handle_.get(), "ResetStats0", ResetStats0);
    resolve(handle_.get(), "AddData0", AddData0);
    resolve(handle_.get(), "RemoveData0", RemoveData0);
    resolve(handle_.get(), "CheckCall0", CheckCall0);
    resolve(handle_.get(), "GetResult0", GetResult0);
    resolve(handle_.get(), "SetupSet0", SetupSet0);
    resolve(handle_.get(), "SetDialogHandler", SetDialogHandler);
    resolve(handle_.get(), "SetMessageHandler", SetMessageHandler);
}

} // namespace ubaspring
