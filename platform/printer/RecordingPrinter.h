#pragma once
// A printer for tests: a page of the size and fonts of the metrics it is
// given, keeping every call with the font and page it was made on.

#include "platform/printer/Printer.h"

#include <map>
#include <string>
#include <vector>

namespace printer {

class RecordingPrinter : public TPrinter {
public:
    enum class Kind { BeginDoc, NewPage, EndDoc, Abort, TextOut };

    struct Call {
        Kind kind;
        int x = 0;
        int y = 0;
        std::string text;
        TFont font;
        int page = 0; // PageNumber when the call was made
    };

    RecordingPrinter(int pageWidth, int pageHeight, std::string name = "Recorder");

    // Text of size points measures height units high and width units for
    // every character. Sizes without metrics measure 2 × size by size.
    void setMetrics(int size, int height, int charWidth);
    // The next BeginDoc, or the next EndDoc, fails as a refusing queue does.
    void refuseJobs(bool refuse) { refuseJobs_ = refuse; }
    void refuseEnd(bool refuse) { refuseEnd_ = refuse; }

    int PageWidth() const override { return width_; }
    int PageHeight() const override { return height_; }
    std::string PrinterName() const override { return name_; }
    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view text) const override;

    const std::vector<Call>& calls() const { return calls_; }
    // The TextOut calls of job j (from 0) on page p (from 1).
    std::vector<Call> texts(int job, int page) const;
    int count(Kind kind) const;
    void clear() { calls_.clear(); }

protected:
    bool startJob() override;
    bool startPage() override;
    bool finishJob() override;
    void abortJob() override;
    std::string lastError() const override { return "the queue refused the job"; }

private:
    struct Metrics {
        int height;
        int charWidth;
    };
    Metrics metricsOf(int size) const;
    void record(Kind kind);

    int width_;
    int height_;
    std::string name_;
    std::map<int, Metrics> metrics_;
    bool refuseJobs_ = false;
    bool refuseEnd_ = false;
    std::vector<Call> calls_;
};

} // namespace printer
