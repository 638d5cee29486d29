#pragma once

// The memory figures of the benchmarks that measure a peak: a field of /proc/self/status in KiB
// ("VmRSS", "VmHWM"), and the peak set back to the resident memory of now.
#include <fstream>
#include <string>

namespace cardo {

inline long benchEstadoKb(const char *campo)
{
    std::ifstream status("/proc/self/status");
    std::string linea;
    const std::string prefijo = std::string(campo) + ":";
    while (std::getline(status, linea)) {
        if (linea.rfind(prefijo, 0) == 0) {
            return std::stol(linea.substr(prefijo.size()));
        }
    }
    return -1;
}

inline void benchReiniciaPico()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace cardo
