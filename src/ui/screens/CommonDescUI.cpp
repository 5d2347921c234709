/*
 * Fills in a title and a description, expanding written line breaks in the description only.
 */
#include "ui/screens/CommonDescUI.h"

#include "data/text/TextManager.h"

namespace vornel {

void CommonDescUI::SetUp(const std::string& title, const std::string& desc) {
  SetText("title", title);
  SetText("desc", TextManager::ExpandLineBreaks(desc));
}

}  // namespace vornel
