#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vornel {

class MsgData;

// The user-facing warning tips: one message-bus handler per warning key, each showing a short
// tip whose text comes from the text table (or from the message itself).
class WarningTips {
 public:
  // How a row turns its message into the tip text.
  enum class Source {
    Text,          // the text of `textId`
    FormatNumber,  // the text of `textId` as a format, {0} filled with `number`
    FormatEmpty,   // the text of `textId` passed through formatting with no arguments
    TextOfArg1,    // the text whose id is the message's arg1
    Msg1,          // the message's msg1, unchanged
  };

  struct Row {
    std::string_view key;
    Source source = Source::Text;
    int textId = 0;
    int number = 0;
  };

  using ShowTip = std::function<void(const std::string&)>;

  // The game's warning keys and their tips.
  static const std::vector<Row>& Rows();

  // `show` defaults to UIManager::ShowTip.
  explicit WarningTips(ShowTip show = {});
  ~WarningTips();
  WarningTips(const WarningTips&) = delete;
  WarningTips& operator=(const WarningTips&) = delete;

  // Adds one handler per row to the message bus. Calling it again adds nothing.
  void Register();
  // Removes them again (the owner is going away).
  void Unregister();

  // The tip text a row shows for `msg`.
  static std::string TipText(const Row& row, const MsgData& msg);

 private:
  struct Entry {
    WarningTips* owner;
    Row row;
    void OnMessage(MsgData& msg);
  };

  ShowTip m_show;
  std::vector<std::unique_ptr<Entry>> m_entries;
};

}  // namespace vornel
