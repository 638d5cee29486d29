/*
 * Runs the dialog once for each row of a table, over files in a temporary directory, and presses
 * one of its two buttons. A recorder in place of the desktop opener, the scripted message boxes
 * and the return value together tell what the dialog did.
 */
#include "process/widgets/dialogo_abrir_archivo.h"

#include "foundation/shell_tools.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"

#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

#include <gtest/gtest.h>

namespace cardo {

// The download's end dialog: its folder, or the document when its type is one of the downloads';
// what reaches the desktop is recorded instead of opened.
TEST(DialogAbrirArchivoTest, opensTheFolderOrAnAllowedDocumentAndRefusesTheRest)
{
    testing::TempDir dir;
    QList<QUrl> abiertas;
    instalaAbridorEscritorio([&abiertas](const QUrl &url) {
        abiertas << url;
        return true;
    });
    // The recorder refers to the local list abiertas, so it is taken out again on leaving, also
    // when an ASSERT ends the test early.
    const auto fin = qScopeGuard([] { instalaAbridorEscritorio({}); });
    const auto archivo = [&dir](const char *nombre) {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("datos");
        return ruta;
    };
    // ubicacion picks the button to press; abre tells whether the document itself must reach the
    // desktop.
    const struct
    {
        const char *caso;
        QString ruta;
        bool ubicacion;
        bool abre;
    } casos[] = {
        {"the folder", archivo("auditoria.zip"), true, false},
        {"a report", archivo("auditoria.xlsx"), false, true},
        {"upper case", archivo("AUDITORIA.PDF"), false, true},
        {"a program", archivo("auditoria.sh"), false, false},
        {"a file that is gone", dir.filePath(QStringLiteral("nada.csv")), false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        abiertas.clear();
        DialogAbrirArchivo d;
        d.setTituloVentana(QStringLiteral("Auditar configuración de conceptos"));
        d.setArchivoNombre1(c.ruta);
        // Called with false it gives false, and no ModalScript is in place yet to answer a dialog.
        EXPECT_FALSE(d.showDialogoAbrirArchivo(false));
        QString titulo;
        ModalScript script;
        script.answer([&](QDialog &form) {
            auto &dialogo = static_cast<DialogAbrirArchivo &>(form);
            titulo = dialogo.windowTitle();
            EXPECT_EQ(dialogo.ok()->text(), QString::fromUtf8("  &Ir a ubicación"));
            EXPECT_EQ(dialogo.cancelar()->text(), QStringLiteral("&Abir"));
            testing::capturaSiSePide(&dialogo, QStringLiteral("dialogo_abrir_archivo"));
            (c.ubicacion ? dialogo.ok() : dialogo.cancelar())->click();
        });
        DialogScript cajas;
        cajas.answer(mrOk);
        // The result tells which button closed the dialog, not whether something opened: the row
        // for auditoria.sh gives true with nothing sent to the desktop.
        EXPECT_EQ(d.showDialogoAbrirArchivo(true), !c.ubicacion);
        EXPECT_EQ(titulo, QStringLiteral("Auditar configuración de conceptos"));
        if (c.ubicacion) {
            // The URL is the directory that holds the file, not the file.
            EXPECT_EQ(abiertas, (QList<QUrl>{QUrl::fromLocalFile(dir.path())}));
        } else if (c.abre) {
            EXPECT_EQ(abiertas, (QList<QUrl>{QUrl::fromLocalFile(c.ruta)}));
            EXPECT_TRUE(cajas.shown().empty());
        } else {
            EXPECT_TRUE(abiertas.isEmpty());
            ASSERT_EQ(cajas.shown().size(), 1U);
            // Both refusals share one message: auditoria.sh exists and holds data, nada.csv was
            // never written.
            EXPECT_EQ(cajas.shown().front().mensaje,
                      QString::fromUtf8("El Documento no Contiene Información"));
        }
    }
}

} // namespace cardo
