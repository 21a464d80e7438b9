// Runs in the isolated world of the main frame, where the bridge object lives. It hands the shim's calls, which come
// as events of the frame's own document, to the shell, and the shell's messages back. A page cannot reach the bridge
// object itself, and an iframe has a document of its own.
(function () {
    "use strict";
    var bridge = null;
    var queued = [];
    var maxText = 16 * 1024 * 1024;

    function send(text) {
        if (bridge)
            bridge.post(text);
        else
            queued.push(text);
    }

    document.addEventListener("drov-to-shell", function (event) {
        if (typeof event.detail !== "string" || event.detail.length > maxText)
            return;
        var call;
        try {
            call = JSON.parse(event.detail);
        } catch (e) {
            return;
        }
        if (call === null || typeof call !== "object" || Array.isArray(call))
            return;
        // The origin is the document's own, whatever the page wrote.
        call.origin = location.origin;
        send(JSON.stringify(call));
    });

    // The channel's client says that it is idle once it has taken the shell's objects, and the shell's side of the
    // channel then looks for changed properties to send every 50 ms, for as long as the page lives, in each page.
    // The bridge has no property to follow, so the client never says so.
    var transport = qt.webChannelTransport;
    var idle = JSON.stringify({type: QWebChannelMessageTypes.idle});
    var quietTransport = {
        send: function (data) {
            if (data !== idle)
                transport.send(data);
        }
    };
    Object.defineProperty(quietTransport, "onmessage", {
        set: function (handler) { transport.onmessage = handler; },
        get: function () { return transport.onmessage; }
    });

    new QWebChannel(quietTransport, function (channel) {
        bridge = channel.objects.drovBridge;
        bridge.message.connect(function (text) {
            document.dispatchEvent(new CustomEvent("drov-to-page", {detail: text}));
        });
        // Its age tells the shell whether this document is of the load that runs or of one before it.
        bridge.post(JSON.stringify({hello: true, origin: location.origin, age: performance.now()}));
        queued.forEach(function (text) { bridge.post(text); });
        queued = [];
    });
})();
