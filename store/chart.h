#pragma once
// The accounts of the default chart, by the names they carry there. The
// postings name the accounts they move through these; the default chart
// written into an empty account file is built from the same numbers.
#include <cstdint>

namespace vezna {

constexpr int16_t BankTrustHolding = 100;
constexpr int16_t BankTrustDeposit = 101;
constexpr int16_t BankGeneralHolding = 102;
constexpr int16_t BankGeneralDeposit = 103;
constexpr int16_t BankFodHolding = 104;
constexpr int16_t BankFodDeposit = 105;
constexpr int16_t ExchangeVariance = 110;
constexpr int16_t AccountsReceivableUsd = 120;
constexpr int16_t AccountsReceivableFod = 121;
constexpr int16_t AccountsPayableUsd = 220;
constexpr int16_t AccountsPayableFod = 221;
constexpr int16_t VacationPayHolding = 230;
constexpr int16_t SocialSecurityPayable = 231;
constexpr int16_t MedicarePayable = 232;
constexpr int16_t EmployeeTaxesPayable = 233;
constexpr int16_t FederalUnempTaxPayable = 234;
constexpr int16_t StateUnempTaxPayable = 235;
constexpr int16_t CommissionHoldingUsd = 240;
constexpr int16_t CommissionHoldingFod = 241;
constexpr int16_t PayrollRemittance = 250;
constexpr int16_t SalesTaxPayable = 265;
constexpr int16_t SalesTaxCredits = 266;
constexpr int16_t RetainedEarnings = 359;
constexpr int16_t CurrentEarnings = 360;
constexpr int16_t TourRevenues = 440;
constexpr int16_t MiscellaneousRevenues = 445;
constexpr int16_t ClientDiscounts = 470;
constexpr int16_t AirlineCos = 505;
constexpr int16_t BusAutoCos = 510;
constexpr int16_t RailwayCos = 515;
constexpr int16_t InsuranceCos = 520;
constexpr int16_t CruiseCos = 525;
constexpr int16_t HotelCos = 530;
constexpr int16_t TourCos = 540;
constexpr int16_t MiscellaneousCos = 545;
constexpr int16_t EmployeeWages = 660;
constexpr int16_t EmployeeBenefits = 661;
constexpr int16_t EmployeeDeduction1 = 662;
constexpr int16_t EmployeeDeduction2 = 663;
constexpr int16_t EmployeeDeduction3 = 664;
constexpr int16_t EmployeeDeduction4 = 665;
constexpr int16_t AgentCommissions = 670;
constexpr int16_t ArcVariance = 680;

// The cost-of-sales account of a supplier class letter; 0 for expenses and
// other firms, whose account is typed, and for a letter of no class.
constexpr int16_t CostOfSalesAccountOf(char supplierClass)
{
    switch (supplierClass) {
    case 'A': return AirlineCos;
    case 'B': return BusAutoCos;
    case 'R': return RailwayCos;
    case 'I': return InsuranceCos;
    case 'C': return CruiseCos;
    case 'H': return HotelCos;
    case 'T': return TourCos;
    case 'M': return MiscellaneousCos;
    default: return 0;
    }
}

} // namespace vezna
