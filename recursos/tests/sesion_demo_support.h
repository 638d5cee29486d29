#pragma once

#include <QDate>
#include <QString>

#include <memory>

namespace cardo {

class CardoShell;
class DataModules;

// The data modules and the main window signed in to the stand-in server at baseUrl as the demo's
// administrator, with the demo company open as the shell opens it (without the start board and
// the navigation tree) and the session's today set to hoy. The client settings go to registro.
// Test failures are reported through GoogleTest; shell stays null when the sign-in failed.
void abreSesionDemo(const QString &baseUrl, const QString &registro, QDate hoy,
                    std::unique_ptr<DataModules> &dm, std::unique_ptr<CardoShell> &shell);

} // namespace cardo
