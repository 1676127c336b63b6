#pragma once
// The window base. A window of the program is a Form: it builds its
// controls and layout in its constructor, does its loading in Form_Load
// (run once, when the window is loaded), and reacts through its controls'
// handlers and the virtual Form_ handlers below.
//
//   class Clnd : public vezna::Window {       // store/window.h: a Form with the DataSet
//   public:
//       explicit Clnd(DataSet& ds);
//       ui::CommandButton cmmo1;
//   protected:
//       void Form_Load() override { CenterForm(); }
//   };
//   auto& w = ui::Forms::Load<Clnd>(ds);    // the loaded one, or a new one
//   w.Show();
//
// A window made by Forms::Load is owned by the registry and deleted after
// Unload; one made on the stack (tests) is only hidden.
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/controls.h"
#include "platform/keyfilter.h"
#include "platform/messages.h"
#include "platform/notices.h"

namespace vezna::ui {

// What every window reaches of the program's shared data. Pointers to the
// data set's own members, so a test that swaps the message boxes is seen.
struct FormContext {
    Messages* const* messages = nullptr;  // message boxes and the beep
    const char* showHints = nullptr;      // the help-tips switch: 'Y' shows field hints
    int16_t* hintCode = nullptr;          // the hint number of the active window
};

class Form : public QDialog {
public:
    Form(const FormContext& context, std::string name, QWidget* parent = nullptr);
    ~Form() override;

    const std::string& Name() const { return name_; }
    std::string Tag;

    std::string Caption() const;
    void SetCaption(std::string_view text);

    // Runs Form_Load once; Show and ShowModal load first when needed.
    void Load();
    bool IsLoaded() const { return loaded_; }
    void Show();
    // Shows the window and waits until it is unloaded.
    void ShowModal();
    // Form_Unload may cancel; otherwise the window is hidden, leaves the
    // registry and (when the registry owns it) is deleted.
    void Unload();

    void CenterForm();

    // Field hints. ttip: the mouse rests on a control with hint number `tt`
    // (0 for none, which clears the status panel); ShowFieldHint shows it
    // from the one-second timer.
    void HoverFieldHint(int tt);
    void ShowFieldHint();
    // The control shows hint `number` when the mouse rests on it.
    void Hint(Events& control, int number);
    QTimer HintTimer;

    // The key filter on the field that has the focus.
    void FilterKey(int& key, int mode);
    // A box just outside the control: drawn in dark grey (mode 1), erased otherwise.
    void DrawFocusBox(QWidget& control, int mode);

    Messages& messages() const { return **context_.messages; }
    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title);
    bool ShowMessage(int code);
    void Beep();

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload(bool& cancel) { (void)cancel; }
    // Sees every typed key before the control does; the default sends Esc
    // to Form_Escape.
    virtual void Form_KeyPress(int& key);
    virtual void Form_Escape() { Unload(); }
    // The background of the window: no hint; the right button opens help.
    virtual void Form_MouseMove() { HoverFieldHint(0); }
    virtual void Form_MouseDown(int button);
    // The help topic of the window, 0 for none.
    virtual int HelpTopic() const { return 0; }

    void SetHints(HintTable hints) { hints_ = std::move(hints); }
    // The window's status line (`pan1`): one line high, sunken.
    void SetStatusPanel(Panel& panel);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void reject() override { RunHandler(this, [this] { Unload(); }); }

private:
    friend bool PreviewKey(QWidget*, int&);
    friend class Forms;

    FormContext context_;
    std::string name_;
    bool loaded_ = false;
    bool owned_ = false;
    bool gone_ = false;  // unloaded and awaiting deletion: never loaded again
    bool unloading_ = false;
    HintTable hints_;
    Panel* pan1_ = nullptr;
    std::map<QWidget*, QPointer<QWidget>> focusBoxes_;
};

// A report's parameter dialog: its fields beside the frame that sends the
// report to the display or to paper, the run and exit buttons at the lower
// right, and the status line under them.
void LayOutReportDialog(QWidget& dialog, QLayout* fields, QWidget& outputFrame, QWidget& toDisplay, QWidget& toPaper,
                        QWidget& run, QWidget& exit, QWidget& status);

// The loaded windows, as the old Forms collection.
class Forms {
public:
    // The loaded window of type F, or a new one made with `args` and loaded.
    // One window of each type is loaded at a time, as before.
    template <class F, class... A>
    static F& Load(A&&... args)
    {
        if (F* f = Find<F>()) return *f;
        auto* f = new F(std::forward<A>(args)...);
        static_cast<Form*>(f)->owned_ = true;
        f->Load();
        return *f;
    }
    template <class F>
    static F* Find()
    {
        for (Form* f : list())
            if (typeid(*f) == typeid(F)) return static_cast<F*>(f);
        return nullptr;
    }
    static Form* Find(std::string_view name);
    static bool IsLoaded(std::string_view name) { return Find(name) != nullptr; }
    // Unloads every window, the last loaded first.
    static void UnloadAll();
    static std::vector<Form*> Loaded() { return list(); }

private:
    friend class Form;
    static std::vector<Form*>& list();
};

// The wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace vezna::ui
