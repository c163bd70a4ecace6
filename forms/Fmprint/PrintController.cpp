/*
 * Turns the category box and the listing choice into the entries that the phone list shows and
 * prints. Opening the form, choosing a category and choosing a listing each set their part of the
 * state first and then call LoadContacts, which rebuilds the entries and tab stops from the data
 * file. Printing and preview don't reload: they hand on the entries as the last load left them.
 */
#include "forms/Fmprint/PrintController.h"

#include "platform/ansi/Ansi.h"
#include "platform/i18n/Translate.h"
#include "platform/rtl/SysUtils.h"
#include "store/ListLine.h"

#include <algorithm>

namespace printing {

namespace {

// Must stay at least 6: chooseCategoryItem reads an item's last six characters, which in a
// narrower field could include the end of the name.
constexpr int kCategoryField = 59;
constexpr const char* kUnnamed = "User Defined";

std::string trimLeft(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

} // namespace

std::string PrintController::categoryItem(const std::string& name, int k) {
    const std::string number = std::to_string(k);
    return name + std::string(kCategoryField - number.size(), ' ') + number;
}

void PrintController::open(const std::array<std::string, 10>& categoryNames) {
    categoryItems_ = {kAllCategories, kSeparator};
    categoryIndex_ = 0;
    // Unnamed categories are left out, so an item's index doesn't give its category: with only 3
    // and 10 named, they stand at indexes 2 and 3. The number in the item's text does.
    for (int k = 1; k <= 10; ++k)
        if (categoryNames[k - 1] != kUnnamed)
            categoryItems_.push_back(categoryItem(categoryNames[k - 1], k));
    categoryFilter_ = 0;
    listing_ = Listing::AllContacts;
    LoadContacts();
}

void PrintController::AddContact(const ContactRecord& r) {
    lines_.push_back(store::whitePagesLine(r));
}

void PrintController::AddCompany(const ContactRecord& r) {
    lines_.push_back(store::yellowPagesLine(r));
}

void PrintController::LoadContacts() {
    lines_.clear();
    int w = 0;
    file_.scanContacts(buffer_, [&](const ContactRecord& r) {
        if (r.Caption.empty())
            return;
        const bool wanted = categoryFilter_ == 0 || r.inCategory(categoryFilter_);
        switch (listing_) {
        case Listing::AllContacts:
        case Listing::WhitePages:
            // Leaves before the width is measured, so contacts outside the listing don't widen the
            // first column.
            if (listing_ == Listing::WhitePages && r.WhitePages == 0)
                return;
            if (wanted)
                AddContact(r);
            // Widened by every contact of the listing, shown or not.
            w = std::max(w, static_cast<int>(r.LastName.size() + r.FirstName.size()) + 10);
            break;
        case Listing::YellowPages:
            if (r.YellowPages == 0)
                return;
            if (wanted)
                AddCompany(r);
            w = std::max(w, static_cast<int>(r.CompanyName.size()) + 10);
            break;
        }
    });
    // Entries that compare equal keep the order in which the scan delivered them.
    std::stable_sort(lines_.begin(), lines_.end(), [](const std::string& a, const std::string& b) {
        return ansi::compareText(a, b) < 0;
    });
    tabStops_ = std::to_string(w) + ";" + std::to_string(w + 80);
}

void PrintController::chooseCategoryItem(int index) {
    if (index < 0 || index >= static_cast<int>(categoryItems_.size()) ||
        categoryItems_[index] == kSeparator)
        index = 0;
    categoryIndex_ = index;
    if (index == 0) {
        categoryFilter_ = 0;
    } else {
        const std::string& text = categoryItems_[index];
        // For category 10 these are four blanks and "10", for category 3 five blanks and "3"; the
        // blanks go before the conversion.
        const std::string_view last6 = std::string_view(text).substr(text.size() - 6);
        categoryFilter_ = rtl::strToInt(trimLeft(last6));
    }
    LoadContacts();
}

void PrintController::setListing(Listing listing) {
    listing_ = listing;
    LoadContacts();
}

std::string PrintController::CategoryText() const {
    const std::string& text = categoryItems_[categoryIndex_];
    if (categoryIndex_ == 0) // in the report's Windows ANSI
        return ansi::fromUtf8(i18n::translate("TfrmPrint", kAllCategories));
    // The last three characters hold the whole number, as it has at most two digits; the padding
    // left before it is then trimmed. A name of blanks only becomes empty.
    std::string name = text.substr(0, text.size() - 3);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

PhoneListInput PrintController::phoneListInput() const {
    // Entries and file go by reference, so a reload between two copies would change what the next
    // copy prints.
    return PhoneListInput{lines_, file_, CategoryText()};
}

void PrintController::print(printer::TPrintDialog& dialog, printer::TPrinter& printer,
                            const std::function<void(const std::string&)>& afterCopy) {
    printPhoneList(dialog, printer, phoneListInput(), afterCopy);
}

void PrintController::printPreview(printer::TPrinter& printer) {
    printPhoneListJob(printer, phoneListInput());
}

} // namespace printing
