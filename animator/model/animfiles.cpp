#include "animator/model/animfiles.h"

#include <QtGlobal>
#include <memory>
#include <set>

#include "animator/model/animtag.h"
#include "common/paths.h"
#include "common/text.h"
#include "platform/files.h"
#include "platform/outputfolder.h"
#include "platform/programstart.h"

// The class files are a resource of their own, made by the build.
static void InitClassResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(zoetra_classes);
    return true;
  }();
  (void)done;
}

namespace animator {
namespace {

const std::string kCRLF = "\r\n";

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         vorrel::SameTextAscii(text.substr(text.size() - suffix.size()), suffix);
}

// Copies one file into the folder under its own name, unless that name was
// copied already in this run. out is the folder opened, null when it cannot be.
void CopyOne(const std::string& source, const std::string& name, const platform::OutputFolder* out,
             std::set<std::string>& done, TCopyResult& result) {
  // Once a termination signal has come, the files left are not copied.
  if (done.count(name) || !out || platform::TerminationSignal()) {
    result.NotCopied.push_back(name);
    return;
  }
  const std::string target = vorrel::JoinPath(out->path(), name);
  // The copy is made from the folder's descriptor, so a link in the folder
  // (live or dangling, or a linked folder) cannot carry it out of it.
  if (!platform::SameFile(source, target)) {
    try {
      // A file the user may not write is not replaced, as no other writer replaces one.
      platform::ReplaceOptions options;
      options.refuseReadOnly = true;
      platform::ReplaceFile(*out, target, platform::ReadFileBytes(source), options);
    } catch (const std::exception&) {
      result.NotCopied.push_back(name);
      return;
    }
  }
  done.insert(name);
  ++result.Copied;
}

}  // namespace

std::string ClassesFolder() { return vorrel::JoinPath(vorrel::AppDir(), "classes"); }
std::string PreviewFolder() { return vorrel::JoinPath(vorrel::AppDir(), "preview"); }
std::string AnimFilesFolder() { return vorrel::JoinPath(vorrel::AppDir(), "AnimFiles"); }

void ExtractClassFiles() {
  InitClassResources();
  const std::pair<const char*, const char*> files[] = {{kAppletClass, "brananim"}, {kCaptionClass, "wraplabel"}};
  for (const auto& [file, resource] : files) {
    const std::string path = vorrel::JoinPath(ClassesFolder(), file);
    if (!platform::FileExists(path)) vorrel::ExtractResourceToFile(path, resource, "java");
  }
}

TCopyResult CopyAnimationFiles(const TAnimation& animation, const std::string& folder, bool media) {
  TCopyResult result;
  std::set<std::string> done;
  std::unique_ptr<platform::OutputFolder> out;
  try {
    // With media the folder is made when missing.
    out = std::make_unique<platform::OutputFolder>(folder, media);
  } catch (const platform::EFileError&) {
    // Every file is then reported as not copied.
  }
  if (media) {
    for (const TFrameInfo& frame : animation.Frames)
      CopyOne(frame.FileName, vorrel::ExtractFileName(frame.FileName), out.get(), done, result);
    const std::string& sound = animation.Settings.Soundtrack;
    if (EndsWithNoCase(sound, ".au") && platform::FileExists(sound))
      CopyOne(sound, vorrel::ExtractFileName(sound), out.get(), done, result);
    const std::string& back = animation.Settings.BackImage;
    if ((EndsWithNoCase(back, ".gif") || EndsWithNoCase(back, ".jpg") || EndsWithNoCase(back, ".jpeg")) &&
        platform::FileExists(back))
      CopyOne(back, vorrel::ExtractFileName(back), out.get(), done, result);
  }
  for (const char* name : {kAppletClass, kCaptionClass})
    CopyOne(vorrel::JoinPath(ClassesFolder(), name), name, out.get(), done, result);
  return result;
}

std::string CopyReport(const TCopyResult& result, const std::string& folder) {
  std::string text = std::to_string(result.Copied) + " files copied to " + folder + ".";
  if (!result.NotCopied.empty()) {
    text += kCRLF + "Not copied: ";
    for (size_t i = 0; i < result.NotCopied.size(); ++i) text += (i ? ", " : "") + result.NotCopied[i];
  }
  return text;
}

std::string PreviewPageText(const std::string& tag) {
  // Every character that markup would read is escaped, so the text shows the tag as it is.
  const std::string shown = vorrel::HtmlEscape(tag);
  return "<html>" + kCRLF + "<head><title>Devovuru Preview</title></head>" + kCRLF + "<body>" + kCRLF + tag + kCRLF +
         "<hr>" + kCRLF + "<pre>" + kCRLF + shown + kCRLF + "</pre>" + "</body>" + kCRLF + "</html>";
}

}  // namespace animator
