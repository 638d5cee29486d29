#pragma once

#include "server_api/e2e/tests/end_to_end_support.h"
#include "catalogos/dm_catalogos.h"
#include "tablas/dm_tablas.h"
#include "ui/forms/tests/ui_forms_test_support.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>

#include <map>
#include <memory>

class QWidget;

namespace cardo {

// The screens' tests call the shared helpers by these names: testing::capturaSiSePide (of the
// widget's window) and testing::reescribeTexto.
void tablasCaptura(QWidget *widget, const QString &nombre);
void tablasEscribe(QWidget *edit, const QString &texto);

// The lookup-tables module against the stand-in server, signed in as the demo's administrator,
// with the cache files in a folder of the test and every right granted on the client. Today is
// 15/06/2027 and the session's default date 01/07/2027.
class TablasEndToEndTest : public EndToEndTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh module over the same cache folder (as the next run of the program).
    void nuevoModulo();
    // Makes the module open the dialogs of the widgets layer, which look up the payroll concepts
    // in the catalogs module.
    void instalaEdiciones();
    QString cache(const QString &dataSet) const;

    QTemporaryDir carpeta;
    std::unique_ptr<DmTablas> dm;
    // The catalogs module, whose payroll concepts the savings and loan types look up.
    std::unique_ptr<DmCatalogos> catalogos;
    int revisionesSua = 0;
    // The global settings the module reads.
    std::map<int, QString> globales;
};

} // namespace cardo
