// The help system's own topics on using help, shown by HELP_HELPONHELP. They
// belong to the help system, not to any program's help file, so they are
// built in and work even when a program's help file is missing.

#include "platform/help/HelpViewer.h"

#include <QCoreApplication>

namespace help {
namespace {

constexpr const char* kText = R"(@window How to Use Help

@topic using
@title How to Use Help
@keywords help, using; using help
<p>The help window shows one topic at a time. It stays open beside the program
while you work, so you can read and try things out together.</p>
<h3>The buttons</h3>
<ul>
<li><b>Contents</b> shows the first topic of the help file, which lists the
others.</li>
<li><b>Search</b> opens the index: see <a href="#searching">Searching for a
topic</a>.</li>
<li><b>Back</b> returns to the topic you saw before, one step at a time, as far
back as the help window was opened.</li>
</ul>
<h3>Links</h3>
<p>Underlined words are links. Click one, or move to it with Tab and press
Enter, to see the topic it names.</p>
<h3>Scrolling and copying</h3>
<p>Page Up, Page Down and the scroll bar move through a long topic. Select text
with the mouse and press Ctrl+C to copy it.</p>
<h3>Closing</h3>
<p>Close the help window with its title bar, or leave it open: it closes by
itself when the program ends.</p>

@topic searching
@title Searching for a topic
@keywords index; keywords; search
<p>The Search window lists the keywords of the help file in alphabetical
order.</p>
<ol>
<li>Type the start of a word in the box at the top. The list narrows to the
keywords that begin with what you typed; the Up and Down keys move through
it.</li>
<li>The topics that carry the highlighted keyword appear under <b>Topics
found</b>.</li>
<li>Choose a topic and click <b>Go To</b>, press Enter, or double-click it. The
Search window closes and the topic is shown.</li>
</ol>
<p>Click <b>Close</b> or press Escape to leave the Search window without
choosing a topic. Back to <a href="#using">How to Use Help</a>.</p>
)";

} // namespace

std::shared_ptr<const HelpDocument> howToUseHelp() {
    static const auto doc = std::make_shared<const HelpDocument>(HelpDocument{
        HelpFile::parse(kText), QCoreApplication::translate("help", "How to Use Help")});
    return doc;
}

} // namespace help
