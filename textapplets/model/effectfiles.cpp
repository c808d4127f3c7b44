/*
 * Checks at start that the applet class files are in the classes folder, writing the carried
 * archive there at the first one missing. CompileEffect asks the host for its document and inserts
 * the tag; when asked, it uses CopyClassFiles to put the class files beside that document.
 * WritePreviewPage writes the preview page into the classes folder. All messages go through the
 * platform dialogs.
 */
#include "textapplets/model/effectfiles.h"

#include <QtGlobal>

#include "common/brannic.h"
#include "common/paths.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "textapplets/model/effects.h"
#include "textapplets/model/effecttag.h"

// The archive of class files is a resource of its own, made by the build.
static void InitClassArchive() {
  // The static's initialiser registers the archive resource once per run, however often a check
  // needs it.
  static const bool done = [] {
    Q_INIT_RESOURCE(glyphery_classes);
    return true;
  }();
  (void)done;
}

namespace textapplets {
namespace {

const char CRLF[] = "\r\n";

std::string WithSlash(const std::string& folder) {
  // An empty folder stays empty rather than becoming "/".
  return (!folder.empty() && folder.back() != '/') ? folder + "/" : folder;
}

}  // namespace

// The program's folder joined with "classes", with a trailing "/".
std::string ClassesFolder() { return WithSlash(vorrel::JoinPath(vorrel::AppDir(), "classes")); }

std::string CheckEffectClassFiles(const std::string& folder) {
  const auto& files = EffectClassFiles();
  // The search runs from the last file back and stops at the first one missing. With the 12th and
  // 13th both missing, the 13th is answered and the archive is written once.
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    if (platform::FileExists(WithSlash(folder) + *it)) continue;
    const std::string archive = WithSlash(folder) + kArchiveName;
    InitClassArchive();
    // ExtractResourceToFile reports its own failure.
    if (vorrel::ExtractResourceToFile(archive, "unzipme", "zipfile"))
      platform::ShowMessage("The Java class file " + *it + " is missing from " + folder + "." + CRLF + CRLF +
                            "The archive " + archive + " holding all the class files has been written there. "
                            "Please unpack it in that folder.");
    // The missing name is answered even when the archive could not be written.
    return *it;
  }
  return {};
}

std::vector<std::string> CopyClassFiles(const std::string& className, const std::string& classesFolder,
                                        const std::string& documentFolder) {
  std::vector<std::string> names{ClassFileName(className)};
  for (const auto& shared : SharedClassFiles()) names.push_back(shared);
  std::vector<std::string> failed;
  for (const auto& name : names) {
    const std::string from = WithSlash(classesFolder) + name, to = WithSlash(documentFolder) + name;
    // A source that is its own target is skipped and does not count as failed.
    if (platform::SameFile(from, to)) continue;
    try {
      // A missing source and any failed read or write are caught alike: the name is recorded and
      // the other files are still copied.
      if (!platform::FileExists(from)) throw vorrel::EFOpenError("missing");
      vorrel::WriteStringToFile(to, vorrel::ReadFileToString(from));
    } catch (const std::exception&) {
      failed.push_back(name);
    }
  }
  return failed;
}

CompileOutcome CompileEffect(const std::string& tag, const std::string& className, const std::string& classesFolder) {
  if (!vorrel::HostObject) {
    // The document's name is asked of the host object itself, before the host link would complain.
    throw platform::EOleError("No link with Brannic exists.");
  }
  const std::string document = vorrel::HostObject->call("currentdocname", {}).toString();
  // An empty name or the host's "error" answer means the document has no file, and nothing is
  // inserted.
  if (document.empty() || document == "error") {
    platform::MessageDlg(
        "If you add this effect to your unsaved Brannic document it will not be possible to place the necessary "
        "Java class files into the right directory.  For this helpful feature to work you must save your Brannic "
        "document before compiling your Text Effect.",
        platform::MsgDlgType::Information, platform::mbOK);
    return CompileOutcome::Unsaved;
  }
  const std::string classFile = ClassFileName(className);
  platform::ShowMessage(std::string("This Text Effect requires the following files to be placed on your web server "
                                    "in the same directory as your web page.") +
                        CRLF + CRLF + classFile + CRLF + "ver.class" + CRLF + "createColor.class" + CRLF +
                        "myFont.class" + CRLF + CRLF + "These files can be found in " + classesFolder);
  const std::string documentFolder = vorrel::ExtractFilePath(document);
  // Only the effect's own class is checked; when it is already beside the document, no copy is
  // offered and the shared files are not looked at.
  if (!platform::FileExists(documentFolder + classFile)) {
    if (vorrel::ConfirmYesNo("The Java class files " + classFile +
                             ", ver.class,myFont.class and createColor.class must be in the same directory as your "
                             "web page for this effect to work.  Would you like you copy those files to " +
                             documentFolder + " now, so you can easily preview or upload it later ?")) {
      const auto failed = CopyClassFiles(className, classesFolder, documentFolder);
      if (failed.empty()) {
        platform::ShowMessage("Class files copied to " + documentFolder);
      } else {
        std::string names;
        // Example: failed names a and b give "a, b".
        for (const auto& n : failed) names += (names.empty() ? "" : ", ") + n;
        platform::ShowMessage("Class files missing: " + names + ". Unpack " + kArchiveName + " in " + classesFolder +
                              ".");
      }
    }
  }
  // The tag is inserted whether the files were copied, failed to copy, or the copy was declined.
  vorrel::SendToHost(tag, vorrel::kScopeSelection, true);
  return CompileOutcome::Inserted;
}

std::string WritePreviewPage(const std::string& tag, const std::string& classesFolder) {
  const std::string path = WithSlash(classesFolder) + kPreviewPageName;
  // The folder is made first, and an existing page is overwritten.
  platform::MakeFolders(classesFolder);
  vorrel::WriteStringToFile(path, EffectPreviewPage(tag));
  return path;
}

}  // namespace textapplets
