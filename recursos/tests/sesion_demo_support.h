#pragma once

#include "server_api/e2e/tests/end_to_end_support.h"

#include <QDate>
#include <QString>

#include <memory>

namespace cardo {

class CardoShell;
class DataModules;
class DialogScript;

// The data modules and the main window signed in to the stand-in server at baseUrl as the demo's
// administrator, with the demo company open as the shell opens it (without the start board and
// the navigation tree) and the session's today set to hoy. The client settings go to registro.
// Test failures are reported through GoogleTest; shell stays null when the sign-in failed.
void abreSesionDemo(const QString &baseUrl, const QString &registro, QDate hoy,
                    std::unique_ptr<DataModules> &dm, std::unique_ptr<CardoShell> &shell);

// A screen test over that session on 1 July 2027, with employee 1 active and every message box
// scripted (one that a test does not expect fails it).
class SesionDemoTest : public EndToEndTest
{
protected:
    static QDate hoy() { return QDate(2027, 7, 1); }
    void SetUp() override;
    void TearDown() override;
    // A fresh box script (one at a time).
    void nuevasCajas();

    std::unique_ptr<DataModules> dm;
    std::unique_ptr<CardoShell> shell;
    std::unique_ptr<DialogScript> cajas;
};

} // namespace cardo
