#pragma once
// Equal texts of one reply read as one shared string.
namespace jr {

// While one lives on this thread, equal short texts read through fromJson()
// (and so text()) share one QString instead of each getting its own: the
// subjects, dates, grades and kinds a long list repeats row after row are
// decoded and allocated once, and freed once. Sharing is invisible to the
// records (Qt copies on write). Scopes nest; the outermost one counts.
class SharedTexts {
public:
    SharedTexts();
    ~SharedTexts();
    SharedTexts(const SharedTexts &) = delete;
    SharedTexts &operator=(const SharedTexts &) = delete;

private:
    bool owner_ = false;
};

} // namespace jr
