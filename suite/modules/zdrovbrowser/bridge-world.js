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

    new QWebChannel(qt.webChannelTransport, function (channel) {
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
