#pragma once
// A zone in a level that opens a dialog (a sign, a hint) while something stands in it: entering the
// trigger shows the dialog when it is closed, leaving hides it when it is open. The dialog is looked
// up by name in the dialog system on the first frame.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

class Dialog;

class DialogTrigger : public gv::Component {
    GV_COMPONENT(DialogTrigger)
public:
    std::string dialogName;

    void Reflect(gv::Reflector& r) override;
    void Start() override;
    void OnTriggerEnter2D(gv::Collider2D& other) override;
    void OnTriggerExit2D(gv::Collider2D& other) override;

    Dialog* dialog() const { return m_dialog.Get(); }

private:
    gv::Ref<Dialog> m_dialog;
};
