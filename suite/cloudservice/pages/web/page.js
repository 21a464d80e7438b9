// What the service's pages share: the shell's script objects, which a page at another origin, or outside the suite,
// does not get, the lists that the pages show, and the shell's skin. Texts from the shell are shown as texts, never as
// markup.
"use strict";

var page = (function () {
    function element(id) {
        return document.getElementById(id);
    }

    function show(id, text, failed) {
        var target = element(id);
        target.textContent = text === undefined || text === null ? "" : String(text);
        target.classList.toggle("error", !!failed);
    }

    // A value that the shell sends as JSON text is shown as its object, indented.
    function parsed(value) {
        if (typeof value !== "string")
            return value;
        try {
            return JSON.parse(value);
        } catch (e) {
            return value;
        }
    }

    function pretty(value) {
        value = parsed(value);
        return typeof value === "string" ? value : JSON.stringify(value, null, 2);
    }

    function inSuite() {
        return typeof window.drov === "object" && window.drov !== null;
    }

    var NotInSuite = {callstatus: "error", errormsg: "This page works inside the suite."};

    // A call of the page's handler object: a Promise of its result object.
    function call(method, args, props) {
        if (!inSuite())
            return Promise.resolve(NotInSuite);
        return window.drov.call(method, args || {}, props || {});
    }

    // A call of a script-core object: a Promise of {code, status, message, value, error}.
    function core(object, method, args) {
        if (!inSuite() || !window.drov[object])
            return Promise.resolve({code: 1, error: NotInSuite.errormsg});
        return window.drov[object][method].apply(null, args || []);
    }

    function succeeded(answer) {
        return !!answer && (answer.callstatus === "ok" || answer.callstatus === true);
    }

    function failure(answer) {
        if (!answer)
            return "no answer";
        return answer.errormsg || answer.error || answer.message || "failed";
    }

    // Adds an entry to a list of events, newest last: its kind, its time and what came.
    function addEvent(listId, kind, value) {
        var item = document.createElement("li");
        var label = document.createElement("span");
        label.className = "kind";
        label.textContent = kind + " " + new Date().toLocaleTimeString();
        var body = document.createElement("pre");
        body.textContent = pretty(value);
        item.appendChild(label);
        item.appendChild(body);
        element(listId).appendChild(item);
        element(listId).setAttribute("data-count", String(element(listId).children.length));
    }

    // Base64 with the URL-safe alphabet, with or without padding, as UTF-8 text; null when it is not.
    function fromUrlBase64(text) {
        try {
            var standard = text.replace(/-/g, "+").replace(/_/g, "/");
            while (standard.length % 4)
                standard += "=";
            var bytes = atob(standard);
            var array = new Uint8Array(bytes.length);
            for (var i = 0; i < bytes.length; ++i)
                array[i] = bytes.charCodeAt(i);
            return new TextDecoder("utf-8", {fatal: true}).decode(array);
        } catch (e) {
            return null;
        }
    }

    // The colours of page.css and the skin's classes and properties that give them.
    var SkinColours = [
        ["CommonThemePalette", {
            "--canvas": "zd-color-background-base", "--surface": "zd-color-background-bottom",
            "--text": "zd-color-text-primary", "--text-secondary": "zd-color-text-secondary",
            "--line": "zd-color-line-regular", "--link": "zd-color-text-public", "--control": "kd-color-fill-base",
            "--control-hover": "kd-color-fill-light", "--control-pressed": "kd-color-fill-regular",
            "--outline": "kd-color-line-regular",
        }],
        ["QPushButton-Default", {
            "--accent": "background", "--accent-hover": "background-hover", "--accent-pressed": "background-down",
            "--on-accent": "text",
        }],
        ["ZDrovWindowLoadingWidget", {"--danger": "errorText"}],
        ["QScrollBar", {
            "--scrollbar": "background", "--scrollbar-thumb": "content", "--scrollbar-thumb-hover": "content-hover",
            "--scrollbar-thumb-down": "content-down",
        }],
    ];

    function isDarkColour(text) {
        var channels = text && text.match(/\d+/g);
        return !!channels && 0.3 * channels[0] + 0.59 * channels[1] + 0.11 * channels[2] < 128;
    }

    // Puts the shell's current skin on the page; outside the suite the page keeps the light colours of page.css.
    function applySkin() {
        if (!inSuite())
            return;
        SkinColours.forEach(function (entry) {
            var names = entry[1];
            var properties = Object.keys(names).map(function (name) { return names[name]; });
            call("getCurSkin", {component: entry[0], tags: {color: properties}}).then(function (answer) {
                var colours = answer && answer.data && answer.data.tags && answer.data.tags.color;
                if (!colours)
                    return;
                var root = document.documentElement;
                Object.keys(names).forEach(function (name) {
                    var colour = colours[names[name]];
                    if (colour && colour.value)
                        root.style.setProperty(name, colour.value);
                });
                // Scroll bars and fields of the engine's own follow a dark canvas.
                var canvas = colours[names["--canvas"]];
                if (canvas && canvas.value)
                    root.style.colorScheme = isDarkColour(canvas.value) ? "dark" : "light";
            });
        });
    }

    // A page that the service writes for the account signed in names that account on its root element. Once it
    // listens for the account's changes it asks the service which account it writes for now, as a change between its
    // own answer and its listening went by unheard; it loads again when the two differ. A promise of whether it did.
    function checkAccount() {
        var served = document.documentElement.getAttribute("data-account");
        return fetch(location.href, {cache: "no-store", credentials: "same-origin"})
            .then(function (response) {
                return response.ok ? response.text() : null;
            })
            .then(function (text) {
                if (text === null)
                    return false;
                var now = new DOMParser().parseFromString(text, "text/html").documentElement;
                if (!now.hasAttribute("data-account") || now.getAttribute("data-account") === served)
                    return false;
                location.reload();
                return true;
            })
            .catch(function () {
                return false;
            });
    }

    // Such a page is fetched again when the shell hears that the account has changed: it is not left naming the
    // account that was there at its load.
    function followAccount() {
        if (!inSuite() || !document.documentElement.hasAttribute("data-account"))
            return;
        window.pageAccountChanged = function () {
            location.reload();
        };
        call("addEventListener", {eventName: "onloginchanged", callback: "pageAccountChanged"}).then(checkAccount);
    }

    followAccount();

    // The shell tells the page each change of its skin, also while the page stays in view:
    // {"action": "appearanceMode", "param": {"name": "DarkMode" or "LightMode"}}. Another skin of the same mode has
    // other colours, which the page asks for again. A page that comes back into sight, or whose window takes the
    // focus, asks as well.
    applySkin();
    if (inSuite()) {
        window.pageSkinChanged = applySkin;
        call("registPushUIEventHandler", {handler: "pageSkinChanged"});
    }
    document.addEventListener("visibilitychange", function () {
        if (!document.hidden)
            applySkin();
    });
    window.addEventListener("focus", applySkin);

    return {element: element, show: show, parsed: parsed, pretty: pretty, inSuite: inSuite, call: call, core: core,
            succeeded: succeeded, failure: failure, addEvent: addEvent, fromUrlBase64: fromUrlBase64,
            applySkin: applySkin, checkAccount: checkAccount};
})();
