// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the two program icons as SVG: atomsim (an atom over the console's blue, with a lit lamp)
// and atomeval (a start-up curve on a chart over the same blue).
// Usage: draw_icons <output folder>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

namespace {

constexpr int kSize = 64;  // the view box; the icons scale to any size

// The console's colours: blue window, aqua text, yellow penalty points, lime lamps.
constexpr const char* kBlue = "#0000ff";
constexpr const char* kAqua = "#00ffff";
constexpr const char* kYellow = "#ffff00";
constexpr const char* kLime = "#00ff00";

std::string Header(const char* title) {
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize << "\" height=\"" << kSize
        << "\" viewBox=\"0 0 " << kSize << ' ' << kSize << "\">\n"
        << "  <title>" << title << "</title>\n"
        << "  <rect x=\"2\" y=\"2\" width=\"60\" height=\"60\" rx=\"10\" fill=\"" << kBlue
        << "\" stroke=\"#000080\" stroke-width=\"2\"/>\n";
    return svg.str();
}

// Three electron orbits at 0, 60 and 120 degrees around a nucleus at (cx, cy).
std::string Atom(double cx, double cy, double radius) {
    std::ostringstream svg;
    for (int angle : {0, 60, 120}) {
        svg << "  <ellipse cx=\"" << cx << "\" cy=\"" << cy << "\" rx=\"" << radius << "\" ry=\""
            << radius * 0.38 << "\" transform=\"rotate(" << angle << ' ' << cx << ' ' << cy
            << ")\" fill=\"none\" stroke=\"" << kAqua << "\" stroke-width=\"2.5\"/>\n";
    }
    svg << "  <circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << radius * 0.22 << "\" fill=\""
        << kYellow << "\"/>\n";
    return svg.str();
}

std::string AtomsimIcon() {
    std::string svg = Header("atomsim");
    svg += Atom(32, 29, 22);
    svg += "  <rect x=\"41\" y=\"50\" width=\"14\" height=\"7\" fill=\"" + std::string(kLime) +
           "\" stroke=\"#202020\" stroke-width=\"1\"/>\n";
    return svg + "</svg>\n";
}

// Thermal power during a start-up: a slow rise that settles at nominal power.
std::string StartUpCurve(double left, double top, double width, double height) {
    std::ostringstream points;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double power = 1.0 - std::exp(-4.0 * t) * std::cos(std::numbers::pi * t);
        points << (i ? " " : "") << std::lround(10 * (left + t * width)) / 10.0 << ','
               << std::lround(10 * (top + height * (1.0 - 0.85 * power))) / 10.0;
    }
    return "  <polyline points=\"" + points.str() +
           "\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"3\" stroke-linejoin=\"round\"/>\n";
}

std::string AtomevalIcon() {
    std::string svg = Header("atomeval");
    svg += "  <rect x=\"9\" y=\"9\" width=\"46\" height=\"46\" fill=\"#ffffff\"/>\n";
    for (int line : {20, 31, 42}) {
        svg += "  <line x1=\"14\" y1=\"" + std::to_string(line) + "\" x2=\"52\" y2=\"" +
               std::to_string(line) + "\" stroke=\"#c0c0c0\" stroke-width=\"1\"/>\n";
    }
    svg +=
        "  <polyline points=\"14,12 14,51 52,51\" fill=\"none\" stroke=\"#000000\" "
        "stroke-width=\"2\"/>\n";
    svg += StartUpCurve(15, 14, 36, 36);
    return svg + "</svg>\n";
}

bool Write(const std::string& folder, const char* name, const std::string& text) {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "draw_icons: cannot write %s/%s\n", folder.c_str(), name);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_icons <output folder>\n");
        return 2;
    }
    const bool written = Write(argv[1], "atomsim.svg", AtomsimIcon()) &
                         Write(argv[1], "atomeval.svg", AtomevalIcon());
    return written ? 0 : 1;
}
