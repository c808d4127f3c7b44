#include "tableform/ui/tabresources.h"

#include <future>
#include <map>
#include <mutex>
#include <utility>

#include <QImage>

#include "common/paths.h"
#include "common/ui/keyedglyph.h"

// The resources live in an OBJECT library linked into static archives; its
// initialiser must be referred to or the linker drops it.
static void InitTableEditorResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(tabrune);
    return true;
  }();
  (void)done;
}

namespace tableform {

void RegisterTableEditorResources() {
  vorrel::RegisterResources();
  InitTableEditorResources();
}

namespace {

// The glyph as shown: the colour of its bottom-left pixel made transparent.
// Uses no pixmap, so it can run on any thread.
QImage ReadGlyph(const std::string& name) {
  RegisterTableEditorResources();
  return vorrel::LoadKeyedImage(name);
}

// Glyphs read ahead by PreloadGlyphs: the reading under way, then what it read
// (a glyph that could not be read is left out and read again when asked for).
struct Preloaded {
  std::mutex lock;
  std::future<std::map<std::string, QImage>> reading;
  std::map<std::string, QImage> ready;
};

Preloaded& Ahead() {
  static Preloaded ahead;
  return ahead;
}

bool TakePreloaded(const std::string& name, QImage& image) {
  Preloaded& ahead = Ahead();
  std::lock_guard<std::mutex> guard(ahead.lock);
  if (ahead.reading.valid()) ahead.ready.merge(ahead.reading.get());
  const auto found = ahead.ready.find(name);
  if (found == ahead.ready.end()) return false;
  image = std::move(found->second);
  ahead.ready.erase(found);
  return true;
}

}  // namespace

void PreloadGlyphs(std::vector<std::string> names) {
  RegisterTableEditorResources();
  Preloaded& ahead = Ahead();
  std::lock_guard<std::mutex> guard(ahead.lock);
  if (ahead.reading.valid()) return;
  ahead.reading = std::async(std::launch::async, [names = std::move(names)] {
    std::map<std::string, QImage> read;
    for (const std::string& name : names) {
      try {
        read.emplace(name, ReadGlyph(name));
      } catch (const std::exception&) {
      }
    }
    return read;
  });
}

QPixmap LoadGlyph(const std::string& name) {
  QImage image;
  if (!TakePreloaded(name, image)) image = ReadGlyph(name);
  return vorrel::GlyphPixmap(image);
}

QCursor HandOpenCursor() {
  RegisterTableEditorResources();
  const QPixmap picture = QPixmap::fromImage(vorrel::ReadResourceImage(vorrel::ResourcePath("Hand_Open", "CURSOR")));
  if (picture.isNull()) return QCursor(Qt::OpenHandCursor);
  // The hot spot is the palm's centre, as the picture is drawn.
  return QCursor(picture, 16, 16);
}

}  // namespace tableform
