/*
 * Holds the menu bar as one flat table and finds entries in it by name. The tree is expressed
 * through names: an entry belongs to the submenu whose name stands in its parent column, and an
 * empty parent puts it on the bar itself. What an item does comes from its action, target and mode
 * code together, so one window can serve many items: "dat" is opened with thirteen different
 * codes, seven for reports and six for purges. The lookup returns pointers into the same table,
 * which is built once and never changed.
 */
#include "app/menu.h"

namespace vezna {

namespace {
using G = MenuGuard;
using A = MenuAction;
// A null code differs from an empty one: null leaves the main window's tag as it was, so a code
// set by an earlier item can still be there when such an item opens its window.
constexpr const char* Unchanged = nullptr;
} // namespace

const std::vector<MenuEntry>& MainMenu()
{
    // Built on the first call and kept until the program ends, so references and entry pointers
    // stay valid. Each submenu stands before its own entries, and no name occurs twice. A code has
    // meaning only together with its target: "PR" opens "dat" for the payroll purge but "pmt" for
    // the remittance. A target that opens something must match a key in BuiltInOpeners, and a code
    // sent to "dat" must be in one of the two code lists that dat::Serves checks.
    static const std::vector<MenuEntry> menu = {
        {"", "newrec", "&Client ", Unchanged, G::None, A::Submenu, ""},
        {"newrec", "adrec", "&Add Client", "A", G::None, A::Open, "rec"},
        {"newrec", "edrec", "&Edit Client", "E", G::Clients, A::Open, "rec"},
        {"newrec", "ednam", "Edit &Invoice (Client Name)", "NAM", G::None, A::Open, "pas"},
        {"newrec", "postrec", "&Transactions", "T", G::Clients, A::Open, "rtr"},
        {"newrec", "misincm", "&Miscellaneous Income", Unchanged, G::None, A::Open, "msc"},
        {"newrec", "pcommis", "&Commissions", Unchanged, G::None, A::Open, "cms"},
        {"newrec", "clearinv", "&Clear Balances", "R", G::None, A::Open, "gst"},
        {"newrec", "dprc", "&Display/Print", Unchanged, G::None, A::Submenu, ""},
        {"dprc", "clrecs", "&Client Records", "CLI", G::None, A::Open, "dat"},
        {"dprc", "rcdrec", "Client &Receipts", "DET", G::None, A::Open, "dat"},
        {"dprc", "corplst", "Corporate/Group &Summary", "COR", G::None, A::Open, "dat"},
        {"dprc", "sep", "-", Unchanged, G::None, A::Separator, ""},
        {"dprc", "invlist", "&Invoice Listings", "INV1", G::None, A::Open, "dat"},
        {"dprc", "invag", "Invoice &Aging", "INV", G::None, A::Open, "dat"},

        {"", "getsup", "&Supplier", Unchanged, G::None, A::Submenu, ""},
        {"getsup", "adsup", "&Add Supplier", "A", G::None, A::Open, "sup"},
        {"getsup", "edsup", "&Edit Supplier", "E", G::Suppliers, A::Open, "sup"},
        {"getsup", "postpy", "&Transactions", "T", G::Suppliers, A::Open, "ptr"},
        {"getsup", "pgstp", "&Sales Tax Payment", "G", G::None, A::Open, "pmt"},
        {"getsup", "clrbal", "&Clear Balances", "C", G::None, A::Open, "gst"},
        {"getsup", "dprnpy", "&Display/Print", Unchanged, G::None, A::Submenu, ""},
        {"dprnpy", "suprec", "&Supplier Records", "SUP", G::None, A::Open, "dat"},
        {"dprnpy", "prdpay", "Supplier &Payments", "SUD", G::None, A::Open, "dat"},
        {"dprnpy", "combrk", "&Commission Breakdown", Unchanged, G::None, A::Open, "com"},

        {"", "genjour", "&Accounting", Unchanged, G::None, A::Submenu, ""},
        {"genjour", "adact", "&Add Account", "A", G::None, A::Open, "acc"},
        {"genjour", "edact", "&Edit Account", "E", G::None, A::Open, "acc"},
        {"genjour", "actrans", "&Transactions", Unchanged, G::None, A::Open, "acc"},
        {"genjour", "bnkrec", "&Reconciliation", Unchanged, G::None, A::Submenu, ""},
        {"bnkrec", "bnkrco", "&Bank Reconciliation", Unchanged, G::None, A::Open, "bnk"},
        {"bnkrec", "acbln", "&Account Balancing", Unchanged, G::None, A::Open, "bln"},
        {"genjour", "shwdet", "&Display/Print", Unchanged, G::None, A::Submenu, ""},
        {"shwdet", "aclst", "&Account Listing", Unchanged, G::None, A::AccountList, "PrintAccountList"},
        {"shwdet", "dpledger", "General &Ledger", "L", G::None, A::Open, "apr"},
        {"shwdet", "dpjourn", "General &Journal", "J", G::None, A::Open, "apr"},
        {"shwdet", "dpincom", "&Income Statement", "P", G::None, A::Open, "apr"},
        {"shwdet", "dpbal", "&Balance Sheet", "B", G::None, A::Open, "apr"},

        {"", "dfault", "Se&tup", Unchanged, G::None, A::Submenu, ""},
        {"dfault", "setnum", "&Default Settings", Unchanged, G::None, A::Open, "stp"},
        {"dfault", "prec", "Purge &Records", Unchanged, G::None, A::Open, "PurgeMarkedRecords"},
        {"dfault", "pjour", "Purge &Detail Files", Unchanged, G::None, A::Submenu, ""},
        {"pjour", "pgen", "&General Journal", "LE", G::None, A::Open, "dat"},
        {"pjour", "precs", "&Receipts - Client", "RC", G::None, A::Open, "dat"},
        {"pjour", "ppay", "&Payments - Supplier", "PY", G::None, A::Open, "dat"},
        {"pjour", "pinv", "&Invoices - Client", "IV", G::None, A::Open, "dat"},
        {"pjour", "prgpr", "Pa&yroll Detail", "PR", G::None, A::Open, "dat"},
        {"pjour", "pall", "&All Detail Files", "AL", G::None, A::Open, "dat"},
        {"dfault", "pyrnd", "&Purge Year-End", Unchanged, G::None, A::YearEnd, "YearEndClose"},
        {"dfault", "abt", "&About", Unchanged, G::None, A::Open, "idn"},

        {"", "pemp", "&Payroll", Unchanged, G::None, A::Submenu, ""},
        {"pemp", "ademp", "&Add Record", "APAY", G::None, A::Open, "prl"},
        {"pemp", "edemp", "&Edit Record", "EPAY", G::Employees, A::Open, "prl"},
        {"pemp", "empay", "&Transactions", Unchanged, G::Employees, A::Open, "prp"},
        {"pemp", "rgenrl", "&Remittance", "PR", G::None, A::Open, "pmt"},
        {"pemp", "pdeflt", "&Payroll Defaults", Unchanged, G::None, A::Open, "spr"},
        {"pemp", "dispay", "&Display/Print", Unchanged, G::None, A::Submenu, ""},
        {"dispay", "lpay", "&List Pays", "LP", G::None, A::Open, "pdt"},

        {"", "sfil", "Sa&ve", Unchanged, G::None, A::Submenu, ""},
        {"sfil", "savda", "&Save Data", "SAV", G::None, A::Open, "sav"},
        {"sfil", "resda", "&Restore Data", "REST", G::None, A::Open, "sav"},

        {"", "hlp", "&Help", Unchanged, G::None, A::Help, ""},
        {"", "quit", "E&xit", Unchanged, G::None, A::Quit, ""},
        {"", "shclk", "Clock", Unchanged, G::None, A::Clock, ""},
    };
    return menu;
}

// Walks the table in order and returns the first match, so a repeated name would hide the later
// entry. The caller must be ready for a null result.
const MenuEntry* FindMenuEntry(const std::string& name)
{
    // The comparison is by content, since `name` is a std::string. Separators are passed over
    // because they do nothing when chosen: looking up "sep" gives nullptr although the table has
    // an entry of that name.
    for (const MenuEntry& e : MainMenu())
        if (name == e.name && e.action != MenuAction::Separator) return &e;
    return nullptr;
}

} // namespace vezna
