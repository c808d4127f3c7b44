/*
 * Host automation by call name: reading the host's working folder, and inserting markup at the
 * caret, first opening a document when none is.
 */
#include "imagemap/ui/hostinsert.h"

namespace imagemap {

std::string HostWorkDir(platform::AutomationObject& host) { return host.call("getworkdir", {}).toString(); }

void InsertIntoHost(platform::AutomationObject& host, const std::string& html) {
  if (host.call("isopendoc", {}).toString() != "true") host.call("opennewfile", {});
  host.call("puttextatcursor", {platform::Variant(html)});
}

}  // namespace imagemap
