#pragma once
// The print form's logic, free of widgets: which contacts the phone list
// takes (listing and category), the category box's items, the list it shows,
// and the print command. The view binds its controls to this and forwards
// their events.

#include "forms/Fmprint/PhoneList.h"
#include "platform/i18n/Translate.h"
#include "platform/printer/Printer.h"
#include "store/ContactFile.h"
#include "store/ContactRecord.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace printing {

enum class Listing { AllContacts = 0, WhitePages = 1, YellowPages = 2 };

// In English; shown and printed translated in the context of TfrmPrint.
inline constexpr const char* kAllCategories = I18N_NOOP("TfrmPrint", "All Categories");
inline constexpr const char* kSeparator = "----------------------"; // 22 hyphens

class PrintController {
public:
    // file is bound to the data file; it is opened only inside commands.
    explicit PrintController(store::ContactFile& file) : file_(file) {}

    // The category box from the main window's ten category names (k at k - 1),
    // all contacts and no category, and the list loaded.
    void open(const std::array<std::string, 10>& categoryNames);
    // Rebuilds the list from the data file for the listing and category chosen.
    void LoadContacts();

    // The category box was set to item index. The separator snaps back to the
    // first item; the category is read back from the item's padded number.
    void chooseCategoryItem(int index);
    // All contacts, or one listing; the list is loaded anew. (The phone list
    // is the only printout: choosing it changes nothing.)
    void setListing(Listing listing);

    // The title of the chosen category, as the report's heading names it.
    std::string CategoryText() const;

    // The print command: the print dialog, then one phone list job per copy,
    // each followed by afterCopy(closing message).
    void print(printer::TPrintDialog& dialog, printer::TPrinter& printer,
               const std::function<void(const std::string&)>& afterCopy);
    // One job of the phone list as it stands (the preview's pages).
    void printPreview(printer::TPrinter& printer);

    const std::vector<std::string>& categoryItems() const { return categoryItems_; }
    int categoryIndex() const { return categoryIndex_; }
    Listing listing() const { return listing_; }
    int categoryFilter() const { return categoryFilter_; }
    // The list's entries in display order (sorted in the list collation).
    const std::vector<std::string>& lines() const { return lines_; }
    // The list's tab stops: the widest name plus 10, and 80 more ("29;109").
    const std::string& tabStops() const { return tabStops_; }

    // "Golf" and 10 give "Golf", 57 blanks and "10": the number fills the last
    // places of a 59-character field, out of sight in the drop-down.
    static std::string categoryItem(const std::string& name, int k);

private:
    void AddContact(const ContactRecord& r);
    void AddCompany(const ContactRecord& r);
    PhoneListInput phoneListInput() const;

    store::ContactFile& file_;
    ContactRecord buffer_ = zeroRecord(); // the form's own: never the current contact
    Listing listing_ = Listing::AllContacts;
    int categoryFilter_ = 0;
    std::vector<std::string> categoryItems_{kAllCategories, kSeparator};
    int categoryIndex_ = 0;
    std::vector<std::string> lines_;
    std::string tabStops_ = "55";
};

} // namespace printing
