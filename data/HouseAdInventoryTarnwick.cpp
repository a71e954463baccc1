/*
 * Turns the ad card file into a list of checked cards. Load parses the document, reads each card
 * through a field reader, and keeps a card only if reading it added nothing to the shared problem
 * list. It then looks among the kept cards for one of each kind. A fault in one card does not stop
 * the others from being read.
 */
#include "data/HouseAdInventoryTarnwick.h"

#include <nlohmann/json.hpp>
#include <set>

#include "data/JsonDocumentTarnwick.h"
#include "data/JsonFieldReaderTarnwick.h"

HouseAdInventoryTarnwick HouseAdInventoryTarnwick::Load(const std::filesystem::path& contentRoot,
                                                        std::vector<ContentProblemTarnwick>& problems,
                                                        const std::function<bool(const std::string&)>& hasPicture) {
    HouseAdInventoryTarnwick inventory;
    nlohmann::json doc;
    if (!JsonDocumentTarnwick::Load(contentRoot / kFile, kFile, doc, problems)) return inventory;
    JsonFieldReaderTarnwick root(doc, kFile, "", problems);
    if (!root.IsObject()) return inventory;
    std::string kind;
    // A missing or mistyped Kind is reported here and leaves kind empty, so the comparison below
    // does not report it again.
    root.String("Kind", kind);
    if (!kind.empty() && kind != "HouseAdInventoryTarnwick")
        root.Report("Kind", "is \"" + kind + "\", not \"HouseAdInventoryTarnwick\"");
    std::set<std::string> ids;
    root.Each(
        "cards",
        [&](JsonFieldReaderTarnwick& r, std::size_t) {
            // The list only grows, so an equal size at the end means that this card had no fault.
            const std::size_t before = problems.size();
            HouseAdCardTarnwick card;
            r.String("ID", card.ID);
            if (!card.ID.empty() && !ids.insert(card.ID).second) r.Report("ID", "\"" + card.ID + "\" is used twice");
            std::vector<std::string> kinds;
            r.StringList("Kinds", kinds);
            // A missing or mistyped list also leaves kinds empty but has been reported already;
            // the size test avoids a second problem.
            if (kinds.empty() && problems.size() == before) r.Report("Kinds", "names no kind");
            for (const std::string& k : kinds) {
                if (k == "interstitial") card.interstitial = true;
                else if (k == "rewarded") card.rewarded = true;
                else if (k == "banner") card.banner = true;
                else if (k == "app_open") card.appOpen = true;
                else r.Report("Kinds", "\"" + k + "\" is not interstitial, rewarded, banner or app_open");
            }
            r.String("Title", card.Title);
            r.String("Body", card.Body);
            // String has already refused a text over 64 characters and left the title empty, so
            // such a text counts 0 here and is reported once.
            const auto title = JsonFieldReaderTarnwick::Utf8Length(card.Title);
            if (title && *title > kMaxTitle)
                r.Report("Title", "has " + std::to_string(*title) + " characters, more than " + std::to_string(kMaxTitle));
            const auto body = JsonFieldReaderTarnwick::Utf8Length(card.Body);
            // Kinds must be read before this: a 20-character body fits an interstitial card (40)
            // but not one that also serves as banner (16).
            const std::size_t maxBody = card.banner ? kMaxBannerBody : kMaxBody;  // the strip has one short line
            if (body && *body > maxBody)
                r.Report("Body", "has " + std::to_string(*body) + " characters, more than " + std::to_string(maxBody) +
                                     (card.banner ? " (a banner card)" : ""));
            r.String("Picture", card.Picture);
            if (hasPicture && !card.Picture.empty() && !hasPicture(card.Picture))
                r.Report("Picture", "\"" + card.Picture + "\" is not a picture of the game");
            // Comes before the size test below, so a card with an unknown field is dropped too.
            r.RejectUnknown();
            if (problems.size() == before) inventory.cards.push_back(std::move(card));
        },
        JsonFieldReaderTarnwick::Need::Required, 1, kMaxCards);
    root.RejectUnknown();
    const struct {
        const char* name;
        bool HouseAdCardTarnwick::*served;
    } kinds[] = {{"interstitial", &HouseAdCardTarnwick::interstitial},
                 {"rewarded", &HouseAdCardTarnwick::rewarded},
                 {"banner", &HouseAdCardTarnwick::banner},
                 {"app_open", &HouseAdCardTarnwick::appOpen}};
    for (const auto& k : kinds) {
        bool any = false;
        // Looks at kept cards only: if the one rewarded card had a fault, that kind is reported as
        // unserved as well.
        for (const auto& c : inventory.cards) any = any || c.*(k.served);
        if (!any) problems.push_back({kFile, "cards", std::string("no sound card serves as ") + k.name});
    }
    return inventory;
}
