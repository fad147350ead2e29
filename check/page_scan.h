#pragma once
// What the checker reads in a start page: the scripts that load jQuery, and where from.
#include <string>
#include <string_view>
#include <vector>

namespace check {

struct JQueryUse {
  std::vector<std::string> network;  // addresses on the network (http:, https:, //)
  std::vector<std::string> local;    // paths inside the folder
};

// The `src` of every <script> element whose address names jQuery (case-insensitive).
JQueryUse FindJQuery(std::string_view html);

}  // namespace check
