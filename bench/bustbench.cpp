// bustbench: the image-weight wizard's automatic busting against libjpeg-turbo's
// cjpeg. A seeded corpus of photo-like and line-art pictures is busted at a
// threshold that needs several attempts, timed from the decoded pixels to the
// written result; cjpeg encodes the same pictures (as PPM) at the same
// qualities with the same settings (baseline, 4:2:0, no Huffman
// optimisation), less its time on a 1 x 1 picture. Our result is written as
// the wizard writes it (renamed into place, not flushed), and so is cjpeg's.
// Medians of five runs. Then, for information, the time the wizard takes to
// rewrite a few thousand pages.
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/frbench/tools.h"
#include "common/paths.h"
#include "imageweight/model/bustrun.h"
#include "platform/files.h"
#include "platform/pictures/picture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

struct Picture {
  std::string name;
  QImage pixels;
  std::string ppm;  // path
};

QImage PhotoLike(int w, int h, std::mt19937& rng) {
  QImage img(w, h, QImage::Format_RGB32);
  std::uniform_real_distribution<double> phase(0, 6.28);
  std::normal_distribution<double> grain(0, 9);
  const double a = phase(rng), b = phase(rng), c = phase(rng);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const double u = double(x) / w, v = double(y) / h;
      const int r = int(128 + 90 * std::sin(6 * u + a) * std::cos(4 * v + b) + grain(rng));
      const int g = int(120 + 80 * std::sin(5 * v + c + 3 * u) + grain(rng));
      const int bl = int(100 + 70 * std::cos(7 * u * v + a) + grain(rng));
      line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(bl, 0, 255));
    }
  }
  return img;
}

QImage LineArt(int w, int h, std::mt19937& rng) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(qRgb(255, 255, 255));
  std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), colour(0, 7);
  const QRgb palette[] = {qRgb(0, 0, 0), qRgb(200, 30, 30), qRgb(30, 120, 200), qRgb(250, 200, 0),
                          qRgb(0, 150, 60), qRgb(120, 120, 120), qRgb(90, 0, 140), qRgb(255, 140, 0)};
  const int shapes = std::max(8, w * h / 4000);
  for (int i = 0; i < shapes; ++i) {
    const QRgb c = palette[colour(rng)];
    int x0 = px(rng), y0 = py(rng), x1 = px(rng), y1 = py(rng);
    if (i % 3 == 0) {  // a filled box
      if (x0 > x1) std::swap(x0, x1);
      if (y0 > y1) std::swap(y0, y1);
      x1 = std::min(x1, x0 + w / 6);
      y1 = std::min(y1, y0 + h / 6);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) img.setPixel(x, y, c);
    } else {  // a line two pixels wide
      const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
      for (int s = 0; s < steps; ++s) {
        const int x = x0 + (x1 - x0) * s / steps, y = y0 + (y1 - y0) * s / steps;
        img.setPixel(x, y, c);
        if (x + 1 < w) img.setPixel(x + 1, y, c);
      }
    }
  }
  return img;
}

std::string Ppm(const QImage& img) {
  std::string out = "P6\n" + std::to_string(img.width()) + " " + std::to_string(img.height()) + "\n255\n";
  out.reserve(out.size() + size_t(img.width()) * size_t(img.height()) * 3);
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      out += char(qRed(line[x]));
      out += char(qGreen(line[x]));
      out += char(qBlue(line[x]));
    }
  }
  return out;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double CjpegSeconds(const std::string& ppm, int quality, const std::string& out) {
  const auto r = frbench::RunTool({"cjpeg", "-quality", std::to_string(quality), "-baseline", "-sample", "2x2",
                                   "-outfile", out, ppm},
                                  false);
  if (r.exitCode != 0) throw std::runtime_error("cjpeg failed on " + ppm);
  return r.seconds;
}

// A site of many small pages, each naming two pictures (one in double
// quotes after a quoted ">", one in single quotes); answers the page paths.
std::vector<std::string> PageSite(const std::string& site, int pages, imageweight::PictureList& list) {
  std::vector<std::string> paths;
  std::string text = "<html><head><title>Page</title></head><body>";
  for (int i = 0; i < 12; ++i) text += "<p>Some text of a page, with <a href=\"x.htm\">a link</a>.</p>\n";
  text += "<img src=\"img/photo.jpg\" alt=\"A > B\" width=400 height=300> <img src='img/logo.gif'></body></html>\n";
  for (int i = 0; i < pages; ++i) {
    paths.push_back(site + "/p" + std::to_string(10000 + i) + ".htm");
    vorrel::WriteStringToFile(paths.back(), text);
    list.AddPage(vorrel::ExtractFileName(paths.back()),
                 i == 0 ? imageweight::ParseFile(text) : std::vector<std::string>{});
  }
  return paths;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString() + "/";
  std::mt19937 rng(20260101);

  std::vector<Picture> corpus;
  const std::pair<int, int> sizes[] = {{100, 100}, {200, 150}, {400, 300}, {640, 480}, {800, 600}};
  for (auto [w, h] : sizes) {
    corpus.push_back({"photo-" + std::to_string(w) + "x" + std::to_string(h), PhotoLike(w, h, rng), {}});
    corpus.push_back({"lineart-" + std::to_string(w) + "x" + std::to_string(h), LineArt(w, h, rng), {}});
  }
  corpus.push_back({"photo-2000x1500", PhotoLike(2000, 1500, rng), {}});
  corpus.push_back({"lineart-2000x1500", LineArt(2000, 1500, rng), {}});
  for (Picture& p : corpus) {
    p.ppm = folder + p.name + ".ppm";
    vorrel::WriteStringToFile(p.ppm, Ppm(p.pixels));
  }
  const std::string tiny = folder + "tiny.ppm";
  vorrel::WriteStringToFile(tiny, "P6\n1 1\n255\n\x80\x80\x80");

  // cjpeg's start-up, measured on a 1 x 1 picture.
  std::vector<double> startups;
  for (int i = 0; i < 2 * kRuns + 1; ++i) startups.push_back(CjpegSeconds(tiny, 90, folder + "tiny.jpg"));
  const double startup = Median(startups);

  platform::StandardJpegEncoder encoder;
  std::printf("cjpeg start-up: %.2f ms\n\n", startup * 1000);
  std::printf("%-20s %8s %9s %11s %11s %6s %10s %10s %6s\n", "picture", "attempts", "threshold", "bust ms",
              "cjpeg ms", "time", "bust bytes", "cjpeg", "size");
  double totalOurs = 0, totalTheirs = 0;
  bool ok = true;
  for (const Picture& p : corpus) {
    // A threshold just above the size at quality 65: six attempts.
    const std::int64_t threshold = std::int64_t(encoder.Encode(p.pixels, 65).size()) + 1;
    const std::string target = folder + p.name + ".bust.jpg";
    imageweight::BustAttempts attempts;
    std::vector<double> ours;
    for (int run = 0; run < kRuns; ++run) {
      const auto start = Clock::now();
      attempts = imageweight::BustPixels(p.pixels, threshold, encoder);
      platform::ReplaceFile(target, attempts.bytes, imageweight::OutputReplaceOptions());
      ours.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const std::string theirsFile = folder + p.name + ".cjpeg.jpg";
    std::vector<double> theirs;
    for (int run = 0; run < kRuns; ++run) {
      double sum = 0;
      for (int q : attempts.qualities) sum += std::max(0.0, CjpegSeconds(p.ppm, q, theirsFile) - startup);
      theirs.push_back(sum);
    }
    const double o = Median(ours), t = Median(theirs);
    const double theirSize = double(vorrel::ReadFileToString(theirsFile).size());
    const double timeRatio = t > 0 ? o / t : 0;
    const double sizeRatio = double(attempts.bytes.size()) / theirSize;
    const bool counts = p.pixels.width() * p.pixels.height() >= 800 * 600;
    if (counts) {
      totalOurs += o;
      totalTheirs += t;
      ok = ok && timeRatio <= 1.2;
    }
    ok = ok && std::abs(sizeRatio - 1) <= 0.02;
    std::printf("%-20s %8zu %9lld %11.2f %11.2f %6.2f %10zu %10.0f %6.3f%s\n", p.name.c_str(), attempts.qualities.size(),
                static_cast<long long>(threshold), o * 1000, t * 1000, timeRatio, attempts.bytes.size(), theirSize,
                sizeRatio, counts ? "" : "  (for information)");
  }
  const double totalRatio = totalTheirs > 0 ? totalOurs / totalTheirs : 0;
  ok = ok && totalRatio <= 1.2;
  std::printf("\ntotal of 800 x 600 and larger: bust %.2f ms, cjpeg %.2f ms, time ratio %.2f (at most 1.20)\n",
              totalOurs * 1000, totalTheirs * 1000, totalRatio);

  // Rewriting the pages, as the wizard does after the last picture, each
  // run into an output folder of its own (a first run's case: replacing
  // files costs what the file system makes a rename over a file cost).
  constexpr int kPages = 3000;
  const std::string site = folder + "site";
  std::filesystem::create_directories(site);
  imageweight::PictureList list;
  const std::vector<std::string> pages = PageSite(site, kPages, list);
  std::vector<double> rewrites;
  for (int run = 0; run < kRuns; ++run) {
    const std::string out = folder + "out" + std::to_string(run);
    std::filesystem::create_directories(out + "/img");
    for (const char* preview : {"/img/photo_sm.jpg", "/img/logo_sm.jpg"}) vorrel::WriteStringToFile(out + preview, "x");
    imageweight::BustRun bust({site, out, 20 * 1024, imageweight::BustMode::LowSrc}, list, pages, encoder);
    const auto start = Clock::now();
    bust.RewritePages();
    rewrites.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    if (!bust.Skipped().empty()) throw std::runtime_error("a page was not rewritten");
  }
  std::printf("rewriting %d pages: %.1f ms (for information)\n", kPages, Median(rewrites) * 1000);
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
