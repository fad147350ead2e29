#include "platform/fatal_text.h"

namespace platform {

std::string BuildFatalText(std::optional<long> code, const std::string& message, const std::string& location) {
  std::string text = "运行时出错!";
  if (code) text += "\r\n\r\n错误代码：" + std::to_string(*code);
  if (!message.empty()) text += "\r\n\r\n错误信息：" + message;
  text += "\r\n\r\n" + location;
  return text;
}

std::string AllocationFailureMessage(size_t bytes) { return "分配 " + std::to_string(bytes) + " 字节内存失败!"; }

}  // namespace platform
