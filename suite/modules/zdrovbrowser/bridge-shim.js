// The page's side of the shell's script interface, in the main frame's own world: window.drov.
//   drov.call(method, args, props)     a call of the page's handler object; a Promise of its result object
//   drov.Application.X(...)            a method of a script-core object; a Promise of {code, status, message, value, error}
//   drov.ready                         a Promise that resolves once the shell has given the objects' properties
//                                      (drov.Application.DrovName); a page at a foreign origin never gets them
// Functions passed to script-core methods stay here under a handle, which the shell may call back. A callback that
// the shell names runs only if window[name] is a function. Messages for another origin are dropped.
(function (objects) {
    "use strict";
    if (window.drov)
        return;
    var nextId = 1;
    var pending = {};
    var functions = {};
    var nextHandle = 1;
    var targets = {};
    var ready;
    var readyPromise = new Promise(function (resolve) { ready = resolve; });

    function post(call) {
        return new Promise(function (resolve) {
            call.id = String(nextId++);
            pending[call.id] = resolve;
            document.dispatchEvent(new CustomEvent("drov-to-shell", {detail: JSON.stringify(call)}));
        });
    }

    function handleOf(value) {
        if (typeof value !== "function")
            return value;
        var handle = nextHandle++;
        functions[handle] = value;
        return {"$drovFn": handle};
    }

    function decode(text, base64) {
        if (!base64)
            return text;
        var bytes = atob(text);
        try {
            return decodeURIComponent(Array.prototype.map.call(bytes, function (c) {
                return "%" + ("00" + c.charCodeAt(0).toString(16)).slice(-2);
            }).join(""));
        } catch (e) {
            return bytes;
        }
    }

    document.addEventListener("drov-to-page", function (event) {
        var message;
        try {
            message = JSON.parse(event.detail);
        } catch (e) {
            return;
        }
        if (!message || message.origin !== location.origin)
            return;
        if (message.objects && typeof message.objects === "object") {
            Object.keys(targets).forEach(function (name) {
                var properties = message.objects[name] || {};
                Object.keys(properties).forEach(function (key) {
                    if (key.charAt(0) !== "$")
                        targets[name][key] = properties[key];
                });
            });
            ready();
        } else if (typeof message.id === "string" && pending[message.id]) {
            var resolve = pending[message.id];
            delete pending[message.id];
            resolve(message.result);
        } else if (typeof message.fn === "number" && functions[message.fn]) {
            functions[message.fn].apply(window, Array.isArray(message.args) ? message.args : []);
        } else if (typeof message.callback === "string") {
            var callback = window[message.callback];
            if (typeof callback === "function")
                callback.call(window, decode(String(message.text), message.base64 === true));
        }
    });

    // The properties are named at injection and filled once the shell has seen the page's origin.
    function scriptObject(name, properties) {
        var target = targets[name] = {};
        properties.forEach(function (key) { target[key] = undefined; });
        return new Proxy(target, {
            get: function (object, method) {
                if (method in object || typeof method !== "string" || method === "then")
                    return object[method];
                return function () {
                    return post({object: name, method: method,
                                 args: Array.prototype.map.call(arguments, handleOf)});
                };
            }
        });
    }

    var drov = {
        ready: readyPromise,
        call: function (method, args, props) {
            return post({object: "", method: String(method), args: args || {}, props: props || {}});
        }
    };
    Object.keys(objects).forEach(function (name) {
        drov[name] = scriptObject(name, objects[name]);
    });
    Object.defineProperty(window, "drov", {value: Object.freeze(drov), writable: false, configurable: false});
})
