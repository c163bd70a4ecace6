/*
 * Takes the place of a printer by appending text output and accepted job steps to one list,
 * calls_, in the order they happen, and by answering measurements from a table keyed by font size.
 * The job hooks and TextOut() go through record(), which stamps the current font and page, and
 * then fill in the rest through calls_.back(). texts() and count() read the list back.
 */
#include "platform/printer/RecordingPrinter.h"

#include <algorithm>

namespace printer {

RecordingPrinter::RecordingPrinter(int pageWidth, int pageHeight, std::string name)
    : width_(pageWidth), height_(pageHeight), name_(std::move(name)) {}

void RecordingPrinter::setMetrics(int size, int height, int charWidth) {
    metrics_[size] = {height, charWidth};
}

RecordingPrinter::Metrics RecordingPrinter::metricsOf(int size) const {
    const auto it = metrics_.find(size);
    return it != metrics_.end() ? it->second : Metrics{2 * size, size};
}

void RecordingPrinter::record(Kind kind) {
    Call& c = calls_.emplace_back();
    c.kind = kind;
    c.font = Font;
    c.page = PageNumber();
}

void RecordingPrinter::TextOut(int x, int y, std::string_view text) {
    record(Kind::TextOut);
    calls_.back().x = x;
    calls_.back().y = y;
    calls_.back().text = std::string(text);
}

int RecordingPrinter::TextWidth(std::string_view text) const {
    return static_cast<int>(text.size()) * metricsOf(Font.Size).charWidth;
}

int RecordingPrinter::TextHeight(std::string_view) const {
    return metricsOf(Font.Size).height;
}

bool RecordingPrinter::startJob() {
    if (refuseJobs_)
        return false;
    record(Kind::BeginDoc);
    // Overrides the PageNumber() that record() stored, so the BeginDoc entry carries page 1
    // whatever the base class counts at this moment.
    calls_.back().page = 1;
    return true;
}

bool RecordingPrinter::startPage() {
    record(Kind::NewPage);
    return true;
}

bool RecordingPrinter::finishJob() {
    if (refuseEnd_)
        return false;
    record(Kind::EndDoc);
    return true;
}

void RecordingPrinter::abortJob() {
    record(Kind::Abort);
}

std::vector<RecordingPrinter::Call> RecordingPrinter::texts(int job, int page) const {
    std::vector<Call> out;
    // Jobs are numbered by the BeginDoc entries passed so far: -1 before the first, 0 after it. A
    // refused job leaves no entry and so takes no number.
    int j = -1;
    for (const Call& c : calls_) {
        if (c.kind == Kind::BeginDoc)
            ++j;
        else if (c.kind == Kind::TextOut && j == job && c.page == page)
            out.push_back(c);
    }
    return out;
}

int RecordingPrinter::count(Kind kind) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.kind == kind; }));
}

} // namespace printer
