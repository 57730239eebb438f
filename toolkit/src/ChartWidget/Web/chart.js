// The renderer of the statistics chart pages: reads the chart data file the
// widget names (beside the page) and draws it on the page's canvas. ES5 only,
// for QtWebKit 5.212. Names from the file are drawn as canvas text, never
// inserted as markup, and nothing is fetched from anywhere else. The pages
// allow no inline script or style, so the page's kind comes from its
// "data-chart" attribute and its look is set here.
var StovixChart = (function () {
    "use strict";

    var DEFAULT_COLOURS = ["FDC12E", "56B9F9", "C9198D", "F52A4D", "A48369", "1586CD", "5689EF", "EF8956",
        "75ACE5", "88FF25", "99A456", "77ECBA", "66F4B8", "55EF4F", "44AADD", "33BB5F", "22CCAA", "11DDFF",
        "56FFDD", "235689"];
    var LINE_COLOUR = "1586CD";
    var FONT = "12px sans-serif";

    var kind = "";
    var state = emptyState(0, 0, "");

    function emptyState(width, height, file) {
        return { kind: kind, width: width, height: height, file: file, drawn: false, error: "",
            categories: [], series: [], axisMax: 0, grid: [] };
    }

    function toInt(text) {
        var n = parseInt(text, 10);
        return isNaN(n) ? 0 : n;
    }

    function attribute(element, names, fallback) {
        for (var i = 0; i < names.length; ++i) {
            if (element.hasAttribute(names[i]))
                return element.getAttribute(names[i]);
        }
        return fallback;
    }

    function colourOf(text, fallback) {
        return /^[0-9A-Fa-f]{6}$/.test(text || "") ? text : fallback;
    }

    function readFile(file) {
        var request = new XMLHttpRequest();
        // The query keeps the engine from answering with an older copy.
        request.open("GET", file + "?t=" + new Date().getTime(), false);
        try {
            request.send(null);
        } catch (e) {
            return null;
        }
        if (request.status !== 0 && request.status !== 200)
            return null;
        return request.responseText || null;
    }

    function valuesOf(parent) {
        var sets = parent.getElementsByTagName("set");
        var values = [];
        for (var i = 0; i < sets.length; ++i)
            values.push(toInt(sets[i].getAttribute("value")));
        return values;
    }

    function parse(text) {
        // The one-series column file runs two attributes together (yaxisname=''caption='');
        // values hold no raw quote, so a letter right after a closing quote starts the next one.
        text = text.replace(/='([^']*)'(?=[A-Za-z_])/g, "='$1' ");
        var doc = new DOMParser().parseFromString(text, "text/xml");
        var root = doc.documentElement;
        if (!root || root.nodeName !== "graph" || doc.getElementsByTagName("parsererror").length > 0)
            return null;
        var chart = {
            categories: [],
            series: [],
            axisMax: toInt(attribute(root, ["yAxisMaxValue", "yaxismaxvalue"], "0")),
            divLines: toInt(attribute(root, ["numdivlines"], "4")),
            showValues: attribute(root, ["showvalues", "showValues"], "0") === "1"
        };
        var i;
        var datasets = root.getElementsByTagName("dataset");
        if (kind === "multiColumn" || kind === "multiLine") {
            var categories = root.getElementsByTagName("category");
            for (i = 0; i < categories.length; ++i)
                chart.categories.push(categories[i].getAttribute("name") || "");
            for (i = 0; i < datasets.length; ++i) {
                chart.series.push({
                    name: datasets[i].getAttribute("seriesname") || "",
                    colour: colourOf(datasets[i].getAttribute("color"), DEFAULT_COLOURS[i % 20]),
                    values: valuesOf(datasets[i])
                });
            }
        } else {
            var sets = root.getElementsByTagName("set");
            var single = { name: "", colour: LINE_COLOUR, colours: [], values: [] };
            for (i = 0; i < sets.length; ++i) {
                chart.categories.push(sets[i].getAttribute("name") || "");
                single.colours.push(colourOf(sets[i].getAttribute("color"), DEFAULT_COLOURS[i % 20]));
                single.values.push(toInt(sets[i].getAttribute("value")));
            }
            chart.series.push(single);
        }
        return chart;
    }

    function largestOf(chart) {
        var largest = 0;
        for (var s = 0; s < chart.series.length; ++s) {
            for (var i = 0; i < chart.series[s].values.length; ++i)
                largest = Math.max(largest, chart.series[s].values[i]);
        }
        return largest;
    }

    function shade(hex, factor) {
        var n = parseInt(hex, 16);
        var parts = [(n >> 16) & 255, (n >> 8) & 255, n & 255];
        for (var i = 0; i < 3; ++i) {
            var c = factor < 1 ? parts[i] * factor : parts[i] + (255 - parts[i]) * (factor - 1);
            parts[i] = Math.max(0, Math.min(255, Math.round(c)));
        }
        return "rgb(" + parts.join(",") + ")";
    }

    function fitText(ctx, text, width) {
        if (ctx.measureText(text).width <= width)
            return text;
        var ellipsis = "\u2026";
        while (text.length > 0 && ctx.measureText(text + ellipsis).width > width)
            text = text.substring(0, text.length - 1);
        return text.length > 0 ? text + ellipsis : "";
    }

    // The value lines of the axis: a step of 1, 2, 2.5 or 5 times a power of
    // ten, whole, the smallest that needs no more divisions than the file
    // asks for; the top is that step's first multiple at or above the
    // maximum. So every line stands at a whole count and is labelled with it.
    function gridOf(maximum, wanted) {
        var factors = [1, 2, 2.5, 5];
        for (var power = 1; ; power *= 10) {
            for (var i = 0; i < factors.length; ++i) {
                var step = factors[i] * power;
                var divisions = Math.ceil(maximum / step);
                if (step % 1 === 0 && divisions <= wanted)
                    return { top: step * divisions, step: step, divisions: divisions };
            }
        }
    }

    function plotArea(ctx, chart, width, height, top) {
        var labelWidth = ctx.measureText(String(top)).width;
        var legend = chart.series.length > 1 || kind === "multiColumn" || kind === "multiLine";
        return {
            left: Math.ceil(labelWidth) + 16,
            top: 16,
            right: width - 16,
            bottom: height - 28 - (legend ? 24 : 0),
            legend: legend
        };
    }

    // Draws the value lines and their labels; gives back where each stands.
    function drawGrid(ctx, grid, area) {
        var h = area.bottom - area.top;
        var lines = [];
        ctx.textAlign = "right";
        ctx.textBaseline = "middle";
        for (var i = 0; i <= grid.divisions; ++i) {
            var y = Math.round(area.bottom - h * i / grid.divisions) + 0.5;
            if (i < grid.divisions && i % 2 === 1) {
                ctx.fillStyle = "rgba(204,204,204,0.3)";
                ctx.fillRect(area.left, Math.round(area.bottom - h * (i + 1) / grid.divisions),
                    area.right - area.left, Math.round(h / grid.divisions));
            }
            ctx.strokeStyle = "#CCCCCC";
            ctx.beginPath();
            ctx.moveTo(area.left, y);
            ctx.lineTo(area.right, y);
            ctx.stroke();
            var label = String(grid.step * i);
            ctx.fillStyle = "#000000";
            ctx.fillText(label, area.left - 6, y);
            lines.push({ y: y - 0.5, label: label });
        }
        ctx.strokeStyle = "#666666";
        ctx.beginPath();
        ctx.moveTo(area.left + 0.5, area.top);
        ctx.lineTo(area.left + 0.5, area.bottom + 0.5);
        ctx.lineTo(area.right, area.bottom + 0.5);
        ctx.stroke();
        return lines;
    }

    function drawCategories(ctx, chart, area) {
        var count = chart.categories.length;
        if (count === 0)
            return;
        var slot = (area.right - area.left) / count;
        ctx.fillStyle = "#000000";
        ctx.textAlign = "center";
        ctx.textBaseline = "top";
        for (var i = 0; i < count; ++i)
            ctx.fillText(fitText(ctx, chart.categories[i], slot - 4), area.left + slot * (i + 0.5), area.bottom + 6);
    }

    function drawLegend(ctx, chart, area, height) {
        if (!area.legend)
            return;
        var y = height - 18;
        var widths = [];
        var total = 0;
        for (var i = 0; i < chart.series.length; ++i) {
            widths.push(Math.min(160, ctx.measureText(chart.series[i].name).width) + 30);
            total += widths[i];
        }
        var x = Math.max(area.left, (area.left + area.right - total) / 2);
        ctx.textAlign = "left";
        ctx.textBaseline = "middle";
        for (i = 0; i < chart.series.length; ++i) {
            ctx.fillStyle = "#" + chart.series[i].colour;
            ctx.fillRect(x, y - 5, 10, 10);
            ctx.fillStyle = "#000000";
            ctx.fillText(fitText(ctx, chart.series[i].name, 160), x + 14, y);
            x += widths[i];
        }
    }

    function drawColumn(ctx, x, y, w, h, hex, depth) {
        ctx.fillStyle = "#" + hex;
        ctx.fillRect(x, y, w, h);
        if (depth <= 0 || h <= 0)
            return;
        ctx.fillStyle = shade(hex, 1.35);
        ctx.beginPath();
        ctx.moveTo(x, y);
        ctx.lineTo(x + depth, y - depth);
        ctx.lineTo(x + w + depth, y - depth);
        ctx.lineTo(x + w, y);
        ctx.closePath();
        ctx.fill();
        ctx.fillStyle = shade(hex, 0.7);
        ctx.beginPath();
        ctx.moveTo(x + w, y);
        ctx.lineTo(x + w + depth, y - depth);
        ctx.lineTo(x + w + depth, y + h - depth);
        ctx.lineTo(x + w, y + h);
        ctx.closePath();
        ctx.fill();
    }

    function drawColumns(ctx, chart, area, top) {
        var count = chart.categories.length;
        if (count === 0)
            return;
        var slot = (area.right - area.left) / count;
        var seriesCount = Math.max(1, chart.series.length);
        var groupWidth = slot * 0.7;
        var barWidth = groupWidth / seriesCount;
        var depth = Math.min(8, Math.floor(barWidth / 3));
        var plotHeight = area.bottom - area.top;
        for (var i = 0; i < count; ++i) {
            for (var s = 0; s < chart.series.length; ++s) {
                var series = chart.series[s];
                var value = Math.max(0, series.values[i] || 0);
                var h = Math.round(plotHeight * Math.min(value, top) / top);
                var x = area.left + slot * i + (slot - groupWidth) / 2 + barWidth * s;
                var hex = series.colours ? series.colours[i] : series.colour;
                drawColumn(ctx, Math.round(x), area.bottom - h, Math.max(1, Math.floor(barWidth) - depth), h, hex,
                    depth);
            }
        }
    }

    function drawLines(ctx, chart, area, top, showValues) {
        var count = chart.categories.length;
        if (count === 0)
            return;
        var slot = (area.right - area.left) / count;
        var plotHeight = area.bottom - area.top;
        ctx.lineWidth = 2;
        for (var s = 0; s < chart.series.length; ++s) {
            var series = chart.series[s];
            var points = [];
            for (var i = 0; i < count; ++i) {
                var value = Math.max(0, series.values[i] || 0);
                points.push({ x: area.left + slot * (i + 0.5), y: area.bottom - plotHeight * Math.min(value, top) / top,
                    value: series.values[i] || 0 });
            }
            ctx.strokeStyle = "#" + series.colour;
            ctx.beginPath();
            for (i = 0; i < points.length; ++i) {
                if (i === 0)
                    ctx.moveTo(points[i].x, points[i].y);
                else
                    ctx.lineTo(points[i].x, points[i].y);
            }
            ctx.stroke();
            for (i = 0; i < points.length; ++i) {
                ctx.fillStyle = "#" + series.colour;
                ctx.beginPath();
                ctx.arc(points[i].x, points[i].y, 3.5, 0, Math.PI * 2, false);
                ctx.fill();
                if (showValues) {
                    ctx.fillStyle = "#000000";
                    ctx.textAlign = "center";
                    ctx.textBaseline = "bottom";
                    ctx.fillText(String(points[i].value), points[i].x, points[i].y - 5);
                }
            }
        }
        ctx.lineWidth = 1;
    }

    // Draws the chart; gives back its axis top and value lines.
    function draw(canvas, chart, width, height) {
        var ctx = canvas.getContext("2d");
        ctx.font = FONT;
        ctx.fillStyle = "#FFFFFF";
        ctx.fillRect(0, 0, width, height);
        // The file's maximum may lie below the largest count; never cut a column off.
        var grid = gridOf(Math.max(chart.axisMax, largestOf(chart), 10), Math.max(1, chart.divLines + 1));
        var top = grid.top;
        var area = plotArea(ctx, chart, width, height, top);
        if (area.right - area.left < 10 || area.bottom - area.top < 10)
            return { top: top, lines: [] };
        var lines = drawGrid(ctx, grid, area);
        if (kind === "multiColumn" || kind === "column")
            drawColumns(ctx, chart, area, top);
        else
            drawLines(ctx, chart, area, top, chart.showValues);
        drawCategories(ctx, chart, area);
        drawLegend(ctx, chart, area, height);
        return { top: top, lines: lines };
    }

    function load(width, height, file) {
        var w = Math.max(0, toInt(width));
        var h = Math.max(0, toInt(height));
        var canvas = document.getElementById("chart");
        canvas.width = w;
        canvas.height = h;
        state = emptyState(w, h, String(file || ""));
        if (!state.file || w === 0 || h === 0)
            return true;
        var text = readFile(state.file);
        if (text === null) {
            state.error = "unreadable";
            return false;
        }
        var chart = parse(text);
        if (chart === null) {
            state.error = "malformed";
            return false;
        }
        var drawn = draw(canvas, chart, w, h);
        state.axisMax = drawn.top;
        state.grid = drawn.lines;
        state.categories = chart.categories;
        for (var i = 0; i < chart.series.length; ++i)
            state.series.push({ name: chart.series[i].name, colour: chart.series[i].colour,
                values: chart.series[i].values });
        state.drawn = true;
        return true;
    }

    function fitPage() {
        var page = document.documentElement.style;
        var body = document.body.style;
        page.margin = body.margin = "0";
        page.padding = body.padding = "0";
        page.overflow = body.overflow = "hidden";
        body.background = "#ffffff";
        document.getElementById("chart").style.display = "block";
    }

    return {
        init: function (chartKind) {
            kind = chartKind;
            state = emptyState(0, 0, "");
            fitPage();
        },
        load: load,
        state: function () {
            return JSON.stringify(state);
        }
    };
})();

// The page names its kind; the script runs at the end of its body.
StovixChart.init(document.documentElement.getAttribute("data-chart") || "");

// The widgets call these by name.
function load(width, height, file) {
    return StovixChart.load(width, height, file);
}

function chartState() {
    return StovixChart.state();
}
