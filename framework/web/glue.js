// The web backend's JavaScript: DOM events and timers call back into C++ (WebEvents.cpp). A
// listener may want only some keys: the rest do not cross into C++ at all.
Module["listen"] = function (target, type, id, capture, keys) {
  const listener = (event) => {
    if (keys.length && !keys.includes(event.key))
      return;
    Module["onListened"](id, event);
  };
  target.addEventListener(type, listener, capture);
  return () => target.removeEventListener(type, listener, capture);
};
Module["post"] = function (id) {
  setTimeout(() => Module["onPosted"](id), 0);
};
// The last segment of the page's path, percent-decoded; for a path that ends in "/", the folder's.
Module["pageName"] = function () {
  const parts = location.pathname.split("/");
  const last = parts.pop() || parts.pop() || "";
  try {
    return decodeURIComponent(last);
  } catch (e) {
    return last;
  }
};
