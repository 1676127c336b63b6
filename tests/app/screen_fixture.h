#pragma once
// The program, its main window shown, on an agency of its own, offscreen: a temporary folder, a
// fixed clock, scripted message boxes, a paper tray with scripted print
// dialogs, and a few clients, suppliers and invoices put on file before the
// window starts.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "invoicing/pas.h"
#include "store/loading.h"
#include "store/lookup.h"
#include "tests/support/agency.h"
#include "tests/support/bytes.h"
#include "tests/support/pagereader.h"

namespace vezna::test {

inline ClientRecord MakeClient(int16_t number, const std::string& name, const std::string& cls)
{
    ClientRecord c;
    ClearClientRecord(c);
    c.ClientNumber = number;
    c.ClientName = name;
    c.ClientClass = cls;
    c.ClientStreet = "1 MAIN STREET";
    c.ClientCity = "TOWN";
    c.ClientZip = "12345";
    c.Phone1 = "555-0101";
    c.Phone2 = "555-0202";
    c.CardNumber = "4111 2222";
    return c;
}

inline SupplierRecord MakeSupplier(int16_t number, const std::string& name, const std::string& cls, bool fod,
                                   float rate)
{
    SupplierRecord s;
    ClearSupplierRecord(s);
    s.SupplierNumber = number;
    s.SupplierName = name;
    s.SupplierClass = cls;
    s.FodSupplier = fod ? "Y" : "N";
    s.SalesTaxApplies = "YES";
    s.CommissionRate = rate;
    return s;
}

inline InvoiceRecord MakeInvoice(int32_t number, int16_t client, const std::string& passenger)
{
    InvoiceRecord r;
    ClearInvoiceRecord(r);
    r.InvoiceNumber = number;
    r.ClientNumber = client;
    r.PassengerName = passenger;
    r.InvoiceDate = "01-03-24";
    r.OriginDate = "02-03-24";
    r.FodInvoice = "N";
    return r;
}

class MainWindowTest : public ::testing::Test {
protected:
    // The agency's files as they stand before the window starts.
    void SetUp() override
    {
        agency.load();
        agency.ds.Defaults.AgencyName = "SUNNY TRAVEL";
        agency.ds.Defaults.FodExchangeRate = 1.4f;
        WriteDefaults(agency.ds);
    }
    void TearDown() override
    {
        ui::Forms::UnloadAll();
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void AddClient(const ClientRecord& c) { agency.ds.file(RcvFile).add(c); }
    void AddSupplier(const SupplierRecord& s) { agency.ds.file(PybFile).add(s); }
    void AddInvoice(const InvoiceRecord& r) { agency.ds.file(InvFile).add(r); }
    void Settings(const std::function<void(DefaultsRecord&)>& change)
    {
        change(agency.ds.Defaults);
        WriteDefaults(agency.ds);
    }

    // Starts the main window on the files as they stand.
    ivc& Start()
    {
        agency.ds.closeAll();
        shell = std::make_unique<Shell>(agency.ds, &tray, &dialogs);
        shell->EndProgram = [this] { ++ended; };
        shell->openers = openers;
        shell->RefreshAvailability();
        EXPECT_TRUE(shell->Start());
        return shell->Main();
    }

    // A field typed into and left.
    static void Type(ui::TextBox& box, const std::string& text) { box.SetText(text); }

    std::string Pyx() const { return agency.bytes("pyx"); }
    std::string Settings() const { return agency.bytes("dfl.dta"); }

    Agency agency{DateTime{2024, 3, 15, 9, 5, 0}};
    PaperTray tray;
    ScriptedPrintDialogs dialogs;
    std::unique_ptr<Shell> shell;
    // Openers put in place of the built-in ones when the program starts.
    std::map<std::string, Shell::Opener> openers;
    int ended = 0;
};

// Opens that records each call: the target and the mode code at the time.
struct OpenLog {
    std::vector<std::pair<std::string, std::string>> calls;
    void Register(std::map<std::string, Shell::Opener>& openers, const std::vector<std::string>& targets)
    {
        for (const std::string& t : targets)
            openers[t] = [this, t](Shell& s) { calls.emplace_back(t, s.Main().Tag); };
    }
};

} // namespace vezna::test
