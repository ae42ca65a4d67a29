#include "common/FillTemplate.h"

namespace tp {

std::string FillTemplate(std::string templ, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string marker = "%" + std::to_string(i + 1);
        for (std::size_t at = templ.find(marker); at != std::string::npos;
             at = templ.find(marker, at + values[i].size()))
            templ.replace(at, marker.size(), values[i]);
    }
    return templ;
}

} // namespace tp
