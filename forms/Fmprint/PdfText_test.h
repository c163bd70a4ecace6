#pragma once
// Printed PDFs read back for the printing tests, with poppler's tools.

#include <cstdio>
#include <filesystem>
#include <string>

namespace printfix {

// What a shell command writes to its standard output (and error).
inline std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            out.append(buf, n);
        ::pclose(pipe);
    }
    return out;
}

// The text of a PDF as pdftotext reads it, in reading order.
inline std::string pdfText(const std::filesystem::path& pdf) {
    return run("pdftotext '" + pdf.string() + "' - 2>&1");
}

} // namespace printfix
