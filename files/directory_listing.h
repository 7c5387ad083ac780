// ListDirectory with a call made as the listing goes on, for a caller that shows a notice
// while a large directory is read.
#pragma once

#include <functional>
#include <string>

namespace varquen {

void ListDirectory(const std::string& pattern, int attributes,
                   const std::function<void()>& progress);

}  // namespace varquen
