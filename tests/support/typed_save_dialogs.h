#pragma once
// The production save dialog (framework::BuildFileDialog) with the user at
// it: the focus in its name field, the name typed over what it holds, key
// by key, then Return; the file the dialog confirms, or "" when it stays
// open (No to its replace question) and is cancelled.

#include "framework/file_dialogs.h"
#include "tests/support/clicks.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test_support {

class TypedSaveDialogs : public framework::FileDialogs {
public:
    QString Choose(const framework::FileRequest& request) override {
        requests.push_back(request);
        const std::unique_ptr<QFileDialog> dialog = framework::BuildFileDialog(request);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            ADD_FAILURE() << "no name field";
            return {};
        }
        ShowWithFocus(*dialog, *edit);
        KeyToFocus(*dialog, Qt::Key_A, QString(), Qt::ControlModifier);
        TypeToFocus(*dialog, typed);
        if (edit->text() != typed)
            ADD_FAILURE() << "typed " << typed.toStdString() << ", the field reads " << edit->text().toStdString();
        KeyToFocus(*dialog, Qt::Key_Return);
        QApplication::processEvents();
        if (dialog->isVisible()) {
            leftOpen = true;
            dialog->reject();
            return {};
        }
        return dialog->result() == QDialog::Accepted ? framework::ConfirmedSaveFile(*dialog) : QString();
    }
    // What the user types: a name, or a path.
    QString typed;
    std::vector<framework::FileRequest> requests;
    bool leftOpen = false;
};

}  // namespace test_support
