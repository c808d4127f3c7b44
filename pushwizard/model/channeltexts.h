#pragma once
// The texts the wizard writes: the Internet Explorer and PointCast channel
// files, the "Add Channel" button HTML and the Netcaster script. Each is a
// function of the field texts; lines end with CR LF.
#include <string>

#include "pushwizard/model/fields.h"

namespace push {

// A reference to target relative to the file that base stands for, when both
// are file URLs or absolute paths, with "%", "#" and "?" encoded as in a file
// URL; anything else (an http address, a relative text) comes back unchanged.
std::string ChannelReference(const std::string& base, const std::string& target);

// "&", "<", ">" and '"' as XML entities.
std::string XmlEscape(const std::string& text);
// For a script string literal in either quotes: "\", '"' and "'" get a
// backslash, and "</" becomes "<\/" so the text cannot end the script element.
std::string ScriptEscape(const std::string& text);

// The Internet Explorer channel file; title and references XML-escaped.
std::string IEChannelText(const TPushFields& f);
// The PointCast channel file.
std::string PCChannelText(const TPushFields& f);

// The comment-and-link pairs of the buttons, reference relative to the
// document, written so that a browser reads it as given (HtmlEscape).
std::string IEButtonHtml(const std::string& reference);
std::string PCButtonHtml(const std::string& reference);
std::string NetscapeButtonHtml();

// chanIntervalTime for an item of the update list: 3 to 6, "Day" (5) for an unknown item.
int NetscapeInterval(const std::string& item);
// The Netcaster script for the head of the document named documentName (the
// host's CurrentDocName answer, against which the card URL is made relative).
std::string NetscapeScript(const TPushFields& f, const std::string& documentName);

}  // namespace push
