#pragma once
// The record length of every file of the data set, written from the layout
// tables: tests read the files' bytes by them, so they check the program's
// records rather than repeat them.
#include <cstddef>

namespace vezna::test {

constexpr size_t DflLen = 811;   // dfl.dta, the settings
constexpr size_t AccLen = 890;   // acc.dta, accounts
constexpr size_t AcdLen = 79;    // acd.dta, ledger lines
constexpr size_t InvLen = 621;   // inv.dta, invoices
constexpr size_t RcvLen = 259;   // rcv.dta, clients
constexpr size_t RcdLen = 75;    // rcd.dta, receipts
constexpr size_t PybLen = 214;   // pyb.dta, suppliers
constexpr size_t PydLen = 205;   // pyd.dta, payables and payments; pyx, the work file, holds the same
constexpr size_t PrlLen = 395;   // prl.dta, employees
constexpr size_t PrdLen = 138;   // prd.dta, pays
constexpr size_t ItnLen = 1181;  // itn.dta, itineraries

} // namespace vezna::test
