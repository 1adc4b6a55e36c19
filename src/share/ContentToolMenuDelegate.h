#pragma once

#include <QString>

// Fills a ContentToolMenu: its sections, their titles and items, where
// separators go, and what a click on a row does.
class ContentToolMenuDelegate
{
public:
    virtual ~ContentToolMenuDelegate() = default;

    virtual int numberOfSections() = 0;
    virtual QString titleForSection(int section) = 0;
    virtual int numberOfItemsInSection(int section) = 0;
    virtual QString titleForItem(int section, int index) = 0;
    // A separator follows section s when this returns s for it.
    virtual int separatorIndexForSection(int section) = 0;
    virtual void didSelectItem(int section, int index) = 0;
    virtual bool dimsFirstSectionTitle() = 0;
};
