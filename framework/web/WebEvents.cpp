// Listeners and posted work: the browser calls C++ through two functions exported with embind;
// a C++ exception ends at them, reported on the console, and never unwinds into the browser.
#include "WebNative.h"

#include <emscripten/bind.h>

#include <exception>
#include <map>

namespace {

// What C++ keeps for one listener: the browser side is handed just the id, and `remove` is the
// function that `listen` returned for detaching it.
struct Registered {
    std::function<void(val)> callback;
    val remove;
};

std::map<int, Registered>& listeners()
{
    static std::map<int, Registered> registered;
    return registered;
}

std::map<int, std::function<void()>>& posted()
{
    static std::map<int, std::function<void()>> work;
    return work;
}

// Shared by both maps, so a listener and a posted work never have the same id.
int nextId = 0;

template <class Work>
void guarded(Work&& work)
{
    try {
        work();
    } catch (const std::exception& fault) {
        val::global("console").call<void>("error", val(std::string("framework: ") + fault.what()));
    } catch (...) {
        val::global("console").call<void>("error", val("framework: an unknown exception"));
    }
}

void onListened(int id, val event)
{
    // An id no longer registered is ignored. The callback runs in place in the map, so it must not
    // destroy its own Listener; adding others is fine, as map entries stay put.
    const auto found = listeners().find(id);
    if (found != listeners().end())
        guarded([&] { found->second.callback(event); });
}

void onPosted(int id)
{
    const auto found = posted().find(id);
    if (found == posted().end())
        return;
    // Taken out before it runs: the work may post more, and it runs once even if it throws.
    const std::function<void()> work = std::move(found->second);
    posted().erase(found);
    guarded(work);
}

}  // namespace

EMSCRIPTEN_BINDINGS(web_backend)
{
    emscripten::function("onListened", &onListened);
    emscripten::function("onPosted", &onPosted);
}

Listener::Listener(const val& target, const char* type, std::function<void(val)> callback, const ListenFor& only)
    : id_(nextId++)
{
    val keys = val::array();
    for (const std::string& key : only.keys)
        keys.call<void>("push", val(key));
    val remove = val::module_property("listen")(target, val(type), id_, only.capture, keys);
    listeners().emplace(id_, Registered{std::move(callback), remove});
}

Listener::~Listener()
{
    // The constructor's entry is still there, since a Listener can't be copied. Detach first, then
    // drop the callback.
    const auto found = listeners().find(id_);
    found->second.remove();
    listeners().erase(found);
}

void PostToLoop(std::function<void()> work)
{
    // The work waits under its id until onPosted takes it.
    const int id = nextId++;
    posted().emplace(id, std::move(work));
    val::module_property("post")(id);
}
