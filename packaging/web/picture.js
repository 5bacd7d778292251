/* exported records, pictureWidth, plot */
// The picture of a table file, as a person would chart it: the file's records, the width
// that the picture is drawn at, and its drawing in the words given (a language's entry of
// the page's words: its title, description and axis names), with the axis names in one row
// or two as they fit. What it relies on and what it gives:
// - the figure that holds it: its width, and its font, which the page's style gives it;
// - the page's style: each text TEXT px in the colour of the figure (#picture text), and the
//   curves' colours by their data-series, "sine" and "logarithm", which follow the scheme;
// - it marks its plot area on the picture, data-plot ("LEFT RIGHT TOP BOTTOM"), and each
//   tick and its label by data-axis ("angle", "sine", "logarithm") and data-value, which the
//   page's checker reads; its title and description are picture-title and
//   picture-description, one picture on the page.

// The picture's layout, in its own pixels: the size of its text, which the page's style
// gives each text of it too (#picture text), the room beside the plot for the ticks'
// labels, and the gap between the plot's edge and a label or an axis name, which is also
// the least room between the two axis names in one row.
var TEXT = 13,
  SIDE = 44,
  GAP = 8;

// The records of a table file: the angle, the sine and the logarithm (null for 0).
function records(bytes) {
  var found = [];
  new TextDecoder("utf-8")
    .decode(bytes)
    .split("\n")
    .forEach(function (text) {
      var fields = /^ *(\d+); *(-?\d+,\d+); *(-|-?\d+,\d+);$/.exec(text);
      if (!fields) return;
      var number = function (field) {
        return field === "-" ? null : Number(field.replace(",", "."));
      };
      found.push({ angle: Number(fields[1]), sine: number(fields[2]), logarithm: number(fields[3]) });
    });
  return found;
}

// The width that the picture is drawn at: its own, within 240 and 640 pixels.
function pictureWidth(figure) {
  return Math.max(240, Math.min(640, Math.floor(figure.clientWidth)));
}

// Whether the two axis names, the sine's from the left edge and the logarithm's to the
// right, would come within GAP pixels of each other in one row: measured in the
// picture's own font before it is drawn, so that it is drawn once.
var measure = null;
function namesMeet(figure, say, left, right) {
  var context = measure || (measure = document.createElement("canvas").getContext("2d"));
  context.font = TEXT + "px " + getComputedStyle(figure).fontFamily;
  var sineEnd = left - GAP + context.measureText(say.sine).width;
  var logarithmStart = right + GAP - context.measureText(say.logarithm).width;
  return sineEnd + GAP > logarithmStart;
}

// The picture of a table at a width, for figure, in the words of say: the sine and the
// logarithm against the angle, each on an axis of its own. Where the axis names do not fit
// in one row, the logarithm's goes below the sine's.
function plot(table, width, figure, say) {
  var height = Math.round(width * 0.6);
  var left = SIDE,
    right = width - SIDE,
    twoRows = namesMeet(figure, say, left, right),
    top = twoRows ? 56 : 36,
    bottom = height - 48;
  var most = Math.log(360);
  var x = function (angle) {
    return left + ((right - left) * angle) / 360;
  };
  var ySine = function (value) {
    return top + ((bottom - top) * (1 - value)) / 2;
  };
  var yLog = function (value) {
    return bottom - ((bottom - top) * value) / most;
  };
  var svgNS = "http://www.w3.org/2000/svg";
  var element = function (tag, attributes, text) {
    var made = document.createElementNS(svgNS, tag);
    Object.keys(attributes).forEach(function (key) {
      made.setAttribute(key, attributes[key]);
    });
    if (text !== undefined) made.textContent = text;
    return made;
  };
  var round = function (value) {
    return Math.round(value * 100) / 100;
  };
  var rows = table.records;
  var step = rows.length > 1 ? rows[1].angle : null;
  var svg = element("svg", {
    viewBox: "0 0 " + width + " " + height,
    width: width,
    height: height,
    role: "img",
    "aria-labelledby": "picture-title picture-description",
  });
  svg.dataset.plot = [left, right, top, bottom].join(" ");
  svg.append(
    element("title", { id: "picture-title" }, say.title(step, rows.length)),
    element("desc", { id: "picture-description" }, say.description(table.name, rows.length, step)),
  );
  var axes = element("g", { stroke: "currentColor", "stroke-width": 1, fill: "none" });
  axes.append(element("path", { d: "M" + left + " " + top + "V" + bottom + "H" + right + "V" + top }));
  var labels = element("g", {});
  // A tick and its label, which data-axis and data-value name for a reader of the picture.
  var tick = function (axis, value, mark, label) {
    var path = element("path", mark);
    var text = element("text", label, String(value).replace("-", "−"));
    path.dataset.axis = text.dataset.axis = axis;
    path.dataset.value = text.dataset.value = value;
    axes.append(path);
    labels.append(text);
  };
  [0, 90, 180, 270, 360].forEach(function (angle) {
    tick(
      "angle",
      angle,
      { d: "M" + x(angle) + " " + bottom + "v5" },
      { x: x(angle), y: bottom + 19, "text-anchor": "middle" },
    );
  });
  [-1, 0, 1].forEach(function (value) {
    tick(
      "sine",
      value,
      { d: "M" + left + " " + ySine(value) + "h-5" },
      { x: left - GAP, y: ySine(value) + 4, "text-anchor": "end" },
    );
  });
  // The logarithm's 0 stands above the corner, where the angle's 360 is below it.
  [0, 2, 4].forEach(function (value) {
    tick(
      "logarithm",
      value,
      { d: "M" + right + " " + yLog(value) + "h5" },
      { x: right + GAP, y: yLog(value) + (value ? 4 : -2) },
    );
  });
  axes.append(element("path", { d: "M" + left + " " + ySine(0) + "H" + right, "stroke-dasharray": "2 3" }));
  var sineName = element("text", { x: left - GAP, y: 16, fill: "#1f5f99" }, say.sine);
  var logarithmName = element(
    "text",
    // A second row 20 px below the first, where Firefox's text boxes, 19 px high at
    // 13 px, do not meet.
    { x: right + GAP, y: twoRows ? 36 : 16, "text-anchor": "end", fill: "#b35900" },
    say.logarithm,
  );
  labels.append(
    element("text", { x: (left + right) / 2, y: height - 4, "text-anchor": "middle" }, say.angle),
    sineName,
    logarithmName,
  );
  var sine = rows.map(function (record) {
    return round(x(record.angle)) + "," + round(ySine(record.sine));
  });
  var logarithm = rows
    .filter(function (record) {
      return record.logarithm !== null;
    })
    .map(function (record) {
      return round(x(record.angle)) + "," + round(yLog(record.logarithm));
    });
  svg.append(
    axes,
    labels,
    // Their colours are the page's style's, which follows the scheme.
    element("polyline", {
      "data-series": "sine",
      points: sine.join(" "),
      fill: "none",
      "stroke-width": 2,
    }),
    element("polyline", {
      "data-series": "logarithm",
      points: logarithm.join(" "),
      fill: "none",
      "stroke-width": 2,
      "stroke-dasharray": "6 3",
    }),
  );
  return svg;
}
