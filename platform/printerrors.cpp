#include "platform/printerrors.h"

#include <new>

namespace vezna {

namespace {

// Run-time error numbers for failures that carry none of their own.
constexpr int ErrOutOfMemory = 7;
constexpr int ErrInternal = 51;

bool IsPrinterFault(int number) { return number == ErrPrinterError || number == ErrDeviceUnavailable; }

// Restores the printer's fault handler however the routine ends.
class FaultHandlerScope {
public:
    FaultHandlerScope(Printer& prn, std::function<bool(int)> handler) : prn_(prn), saved_(std::move(prn.onFault))
    {
        prn_.onFault = std::move(handler);
    }
    ~FaultHandlerScope() { prn_.onFault = std::move(saved_); }

private:
    Printer& prn_;
    std::function<bool(int)> saved_;
};

} // namespace

std::string PrintErrorTitle(int number, ErrorTitle style)
{
    return std::string(style == ErrorTitle::No ? " Error No." : " Error Number ") + " " + std::to_string(number);
}

bool RunPrintJob(Printer& prn, Messages& messages, const std::function<void()>& routine, ErrorTitle style)
{
    auto checkPrinter = [&messages](int) {
        return messages.show("", Buttons::OKCancel, Icon::None, " Check Printer! ") == Answer::OK;
    };
    if (prn.effects.setWaitPointer) prn.effects.setWaitPointer(true);

    bool ok = false;
    {
        FaultHandlerScope scope(prn, checkPrinter);
        int errorNumber = 0;
        for (bool again = true; again;) {
            again = false;
            errorNumber = 0;
            try {
                routine();
                // A routine that ends without EndDoc still has its pages sent
                // now rather than joining the next job.
                if (prn.hasPending()) prn.EndDoc();
                ok = true;
            } catch (const PrintError& e) {
                prn.KillDoc();
                if (IsPrinterFault(e.number())) {
                    // A fault raised outside EndDoc's own retry: asked here,
                    // and OK runs the routine again from its start.
                    again = !e.answered && checkPrinter(e.number());
                } else if (e.number() != ErrDialogCancelled) {
                    errorNumber = e.number();
                }
            } catch (const RunError& e) {
                prn.KillDoc();
                errorNumber = e.number();
            } catch (const std::bad_alloc&) {
                prn.KillDoc();
                errorNumber = ErrOutOfMemory;
            } catch (...) {
                prn.KillDoc();
                errorNumber = ErrInternal;
            }
        }
        if (errorNumber != 0) messages.show("", Buttons::OK, Icon::Exclamation, PrintErrorTitle(errorNumber, style));
    }

    if (!ok && prn.effects.clearModeCode) prn.effects.clearModeCode();
    if (prn.effects.setWaitPointer) prn.effects.setWaitPointer(false);
    return ok;
}

} // namespace vezna
