#include "appserver/app_server.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/table_catalog.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/forma_consulta.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/data/field_data_link.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_text_box.h"
#include "foundation/vela_client_data_set.h"
#include "ui/forms/base_consulta.h"
#include "ui/forms/base_edicion.h"
#include "ui/forms/tab_form.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace cardo {

namespace {

// The server table that a data set of an edit dialog saves to: of the writable tables of the
// server's modules, the one whose key the data set carries and with which it shares the most
// columns; its database is the system's or the company's.
struct TablaDeEdicion
{
    const TableDef *def = nullptr;
    bool sistema = false;
};

TablaDeEdicion tablaDeEdicion(const ClientDataSet &ds)
{
    TablaDeEdicion mejor;
    int comunes = 0;
    const auto considera = [&](const TableCatalog &catalog, bool sistema) {
        for (const TableDef &def : catalog.tables()) {
            if (!def.writable() || def.key.isEmpty()) {
                continue;
            }
            const bool conLlave = std::all_of(def.key.begin(), def.key.end(), [&](const QString &k) {
                const Field *f = ds.findField(k);
                return f != nullptr && f->fieldKind() == FieldKind::Data;
            });
            if (!conLlave) {
                continue;
            }
            int n = 0;
            for (const TableColumn &c : def.columns) {
                const Field *f = ds.findField(c.name);
                n += c.source.isEmpty() && f != nullptr && f->fieldKind() == FieldKind::Data ? 1 : 0;
            }
            if (n > comunes) {
                comunes = n;
                mejor = {&def, sistema};
            }
        }
    };
    for (const RegistroHandlers &registro : AppServer::registroHandlers()) {
        if (registro.tablasEmpresa != nullptr) {
            considera(registro.tablasEmpresa(), false);
        }
        if (registro.tablasSistema != nullptr) {
            considera(registro.tablasSistema(), true);
        }
    }
    // A table that holds less than half of the data set's fields is not the one it saves to (a
    // handler's table of its own, outside the registry).
    int datos = 0;
    for (int f = 0; f < ds.fieldCount(); ++f) {
        datos += ds.fieldAt(f).fieldKind() == FieldKind::Data ? 1 : 0;
    }
    return comunes * 2 >= datos ? mejor : TablaDeEdicion{};
}

bool campoCopiable(const Field &f)
{
    const FieldType t = f.dataType();
    return f.fieldKind() == FieldKind::Data && !f.isReadOnly() && t != FieldType::DataSet &&
           t != FieldType::Blob && t != FieldType::Graphic && t != FieldType::Bytes &&
           t != FieldType::VarBytes;
}

QString llaveDe(const ClientDataSet &ds, const QStringList &llave)
{
    QStringList valores;
    for (const QString &k : llave) {
        valores << ds.field(k).asString();
    }
    return valores.join(u'|');
}

// The dialogs whose record a copy of another cannot make, and why.
const struct
{
    const char *dialogo;
    const char *porque;
} kNoSeAgreganPorCopia[] = {
    {"EditCamposPerfil", "each field of the profile is chosen once"},
    {"EditTiposPension", "a pension type needs its payment concepts"},
    {"EditEmpEnrolamientoSuper", "a supervisor needs the areas in its charge"},
    {"EditSistBaseDatos", "each database has a location of its own"},
    {"EditFestTurno", "its key comes from its date and validity controls"},
};

bool noSeAgregaPorCopia(const QString &dialogo)
{
    return std::any_of(std::begin(kNoSeAgreganPorCopia), std::end(kNoSeAgreganPorCopia),
                       [&](const auto &n) { return dialogo == QLatin1String(n.dialogo); });
}

// Closes a dialog of the sweep whatever it holds: its pending changes are dropped.
void cierraDialogo(QDialog &d)
{
    if (auto *edicion = qobject_cast<BaseEdicion *>(&d); edicion != nullptr && edicion->dataSetEdicion()) {
        ClientDataSet *ds = edicion->dataSetEdicion();
        if (ds->isActive()) {
            if (ds->isEditing()) {
                ds->cancel();
            }
            ds->cancelUpdates();
        }
    }
    d.reject();
    if (d.isVisible()) {
        d.done(QDialog::Rejected);
    }
}

// A sweep's answer to any box: yes to a question, OK to a notice.
ModalResult respondeCualquiera(const ShownDialog &caja)
{
    for (const MsgDlgBtn b : {MsgDlgBtn::mbYes, MsgDlgBtn::mbOK}) {
        if (std::find(caja.botones.begin(), caja.botones.end(), b) != caja.botones.end()) {
            return msgDlgBtnInfo(b).resultado;
        }
    }
    return mrCancel;
}

QString textoCajas(const std::vector<ShownDialog> &cajas, QStringList otros)
{
    for (const ShownDialog &c : cajas) {
        otros << c.mensaje;
    }
    return otros.join(QStringLiteral(" / "));
}

// The texts that a dialog edits in plain edit controls (not codes, hours or flags: at least ten
// characters), outside the key of its table.
QStringList textosDeDialogo(QDialog &d, ClientDataSet &ds, const TableDef &def)
{
    QStringList campos;
    for (VelaDBEdit *edit : d.findChildren<VelaDBEdit *>()) {
        Field *f = edit->field();
        if (f != nullptr && edit->dataSource()->dataSet() == &ds && f->fieldKind() == FieldKind::Data &&
            f->dataType() == FieldType::String && !f->isReadOnly() && !edit->isReadOnlyBound() &&
            !def.key.contains(f->fieldName(), Qt::CaseInsensitive) && f->size() >= 10 &&
            !f->fieldName().contains(QLatin1String("MAIL"), Qt::CaseInsensitive) &&
            !campos.contains(f->fieldName())) {
            campos.push_back(f->fieldName());
        }
    }
    return campos;
}

} // namespace

// Every edit dialog that a registered screen's "Agregar" opens, on the demo company through the
// program's wiring: a record added there and saved with OK is the dialog's record afterwards (and
// the screen's), and a second change saved from it goes to that record on the server.
class ShellEdicionesRegistroTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        preparaCliente(false);
        creaShell();
        entraEmpresaDemo();
    }

    // The data set of the dialog in insert mode gets the values of the data set's last row (a record
    // that the server took) and a key of its own.
    static void llenaComoElPrimero(ClientDataSet &ds, const TableDef &def, const std::set<QString> &llaves)
    {
        ClientDataSet copia;
        copia.cloneCursor(ds, true, false);
        copia.last();
        for (int f = 0; f < ds.fieldCount(); ++f) {
            Field &campo = ds.fieldAt(f);
            const Field *modelo = copia.findField(campo.fieldName());
            if (campoCopiable(campo) && modelo != nullptr && !modelo->isNull()) {
                campo.setValue(modelo->value());
            }
        }
        // The last key column that the user types is made unique: a number above every other, a
        // text of its own.
        for (qsizetype k = def.key.size() - 1; k >= 0; --k) {
            Field &campo = ds.field(def.key[k]);
            if (campo.isReadOnly()) {
                continue;
            }
            for (int n = 1; n < 1000 && llaves.count(llaveDe(ds, def.key)) > 0; ++n) {
                switch (campo.dataType()) {
                case FieldType::String:
                case FieldType::FixedChar:
                case FieldType::WideString:
                    campo.setAsString(QStringLiteral("Q%1").arg(n).left(std::max(1, campo.size())));
                    break;
                case FieldType::Date:
                case FieldType::DateTime:
                    campo.setAsDateTime(DateTime(campo.asDateTime().days() + 1));
                    break;
                default:
                    campo.setAsInteger(campo.asInteger() + 1);
                }
            }
            return;
        }
    }
};

TEST_F(ShellEdicionesRegistroTest, anAddedRecordStaysTheDialogsRecordAndTakesItsSecondChange)
{
    QStringList problemas;
    VcdsTestDialogs dialogos;
    dialogos.answer = true;
    int probadas = 0;
    std::set<QString> vistas;
    for (int numero = 0; numero < kNumFormasConsulta; ++numero) {
        const FormaConsultaInfo info = getFormaConsultaInfo(numero);
        if (info.clase.isEmpty() || !CardoShell::formaRegistrada(info.clase)) {
            continue;
        }
        const QString prefijo = QStringLiteral("%1 (%2): ").arg(info.clase).arg(numero);
        BaseConsulta *forma = nullptr;
        {
            DialogScript cajas;
            cajas.answer({mrOk, mrNo, mrNo});
            try {
                shell->abreFormaConsulta(numero);
            } catch (const std::exception &) {
                continue;
            }
            auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
            forma = tab != nullptr ? tab->forma() : nullptr;
            if (forma == nullptr || FormManager::claseDe(forma) != info.clase) {
                continue;
            }
        }
        ModalScript ventanas;
        // The boxes around the dialog; inside it each step answers its own.
        std::optional<DialogScript> fuera;
        const auto prueba = [&](QDialog &d) {
            dialogos.shown.clear();
            auto *edicion = qobject_cast<BaseEdicion *>(&d);
            ClientDataSet *ds = edicion != nullptr ? edicion->dataSetEdicion() : nullptr;
            if (ds == nullptr || !edicion->insertando() || vistas.count(d.objectName()) > 0 ||
                noSeAgregaPorCopia(d.objectName())) {
                cierraDialogo(d);
                return;
            }
            vistas.insert(d.objectName());
            const QString nombre = prefijo + d.objectName() + QStringLiteral(": ");
            const TablaDeEdicion tabla = tablaDeEdicion(*ds);
            if (tabla.def == nullptr) {
                cierraDialogo(d);
                return;
            }
            // Without a record to copy, the dialog's defaults may be a record already; when they are
            // not, the dialog is left out.
            const bool sinModelo = ds->recordCount() == 0;
            std::set<QString> llaves;
            {
                ClientDataSet copia;
                copia.cloneCursor(*ds, true, false);
                for (copia.first(); !copia.eof(); copia.next()) {
                    llaves.insert(llaveDe(copia, tabla.def->key));
                }
            }
            llenaComoElPrimero(*ds, *tabla.def, llaves);
            const QStringList textos = textosDeDialogo(d, *ds, *tabla.def);
            for (qsizetype t = 0; t < textos.size(); ++t) {
                Field &f = ds->field(textos[t]);
                f.setAsString(QStringLiteral("A%1 %2").arg(t + 1).arg(numero).left(f.size()));
            }
            {
                DialogScript cajas;
                cajas.answerOthers(&respondeCualquiera);
                edicion->ok()->click();
                const bool guardado = !ds->isEditing() && ds->changeCount() == 0;
                const QString dice = textoCajas(cajas.shown(), std::exchange(dialogos.shown, {}));
                if (!guardado) {
                    if (!sinModelo) {
                        problemas << nombre + QStringLiteral("no se agregó: ") + dice;
                    }
                    if (ds->isEditing()) {
                        ds->cancel();
                    }
                    ds->cancelUpdates();
                    cierraDialogo(d);
                    return;
                }
            }
            // A dialog that closes on OK has no record to stay on.
            if (!d.isVisible()) {
                return;
            }
            ++probadas;
            const QString agregado = llaveDe(*ds, tabla.def->key);
            if (llaves.count(agregado) > 0) {
                problemas << nombre + QStringLiteral("tras agregar quedó en %1").arg(agregado);
                cierraDialogo(d);
                return;
            }
            // Every field that a control of the dialog binds comes from the server's table.
            std::map<QString, QString> escritos;
            QStringList mostrados;
            for (const VelaDBTextBox *caja : d.findChildren<VelaDBTextBox *>()) {
                mostrados << caja->dataField();
            }
            for (DataSource *fuente : d.findChildren<DataSource *>()) {
                if (fuente->dataSet() != ds) {
                    continue;
                }
                for (const FieldDataLink *link : fuente->links()) {
                    const QString campo = link->fieldName();
                    const Field *f = campo.isEmpty() ? nullptr : ds->findField(campo);
                    // What a control only shows (the last entry of a user, a total) is not saved.
                    if (link->isReadOnly() || (f != nullptr && !link->canModify()) ||
                        mostrados.contains(campo, Qt::CaseInsensitive)) {
                        continue;
                    }
                    if (!campo.isEmpty() && f == nullptr) {
                        problemas << nombre + QStringLiteral("el campo %1 no llega del servidor").arg(campo);
                    } else if (f != nullptr && f->fieldKind() == FieldKind::Data &&
                               tabla.def->column(f->fieldName()) < 0) {
                        problemas << nombre + QStringLiteral("la tabla %1 no tiene el campo %2")
                                                  .arg(tabla.def->name, f->fieldName());
                    }
                }
            }
            // A second change, to every plain text the dialog edits, goes to the added record.
            ds->edit();
            for (qsizetype t = 0; t < textos.size(); ++t) {
                // A password goes to the server as a hash, never back.
                if (textos[t].contains(QLatin1String("PASSW"), Qt::CaseInsensitive)) {
                    continue;
                }
                Field &f = ds->field(textos[t]);
                const QString valor = QStringLiteral("R%1 %2").arg(t + 1).arg(numero).left(f.size());
                f.setAsString(valor);
                escritos[textos[t]] = valor;
            }
            QString dice;
            {
                DialogScript cajas;
                cajas.answerOthers(&respondeCualquiera);
                edicion->ok()->click();
                dice = textoCajas(cajas.shown(), std::exchange(dialogos.shown, {}));
            }
            if (ds->isEditing() || ds->changeCount() > 0 || llaveDe(*ds, tabla.def->key) != agregado) {
                problemas << nombre + QStringLiteral("el segundo cambio no se guardó en %1 (quedó en %2): %3")
                                          .arg(agregado, llaveDe(*ds, tabla.def->key), dice);
                if (ds->isEditing()) {
                    ds->cancel();
                }
                ds->cancelUpdates();
                cierraDialogo(d);
                return;
            }
            // Read again from the server, the added record holds every text written.
            if (auto *vela = dynamic_cast<VelaClientDataSet *>(ds)) {
                QList<OleVariant> valores;
                for (const QString &k : tabla.def->key) {
                    valores << ds->field(k).value();
                }
                vela->refrescar();
                if (!ds->locate(tabla.def->key.join(u';'), valores)) {
                    problemas << nombre + QStringLiteral("%1 no está al leer de nuevo").arg(agregado);
                } else {
                    for (const auto &[campo, valor] : escritos) {
                        if (ds->field(campo).asString().trimmed() != valor) {
                            problemas << nombre + QStringLiteral("%1 guardó «%2» y se lee «%3»")
                                                      .arg(campo, valor, ds->field(campo).asString());
                        }
                    }
                }
            }
            cierraDialogo(d);
        };
        ventanas.answer([&](QDialog &d) {
            // No error comes before the dialog (its data connected for a record not yet saved).
            for (const ShownDialog &c : fuera->shown()) {
                if (c.tipo == MsgDlgType::mtError) {
                    problemas << prefijo + QStringLiteral("al abrir: ") + c.mensaje;
                }
            }
            fuera.reset();
            const auto vuelveFuera = qScopeGuard([&] {
                fuera.emplace();
                fuera->answerOthers(&respondeCualquiera);
            });
            try {
                prueba(d);
            } catch (const std::exception &e) {
                problemas << prefijo + d.objectName() + QStringLiteral(": ") + QString::fromUtf8(e.what());
                if (auto *edicion = qobject_cast<BaseEdicion *>(&d);
                    edicion != nullptr && edicion->dataSetEdicion()) {
                    ClientDataSet *ds = edicion->dataSetEdicion();
                    if (ds->isEditing()) {
                        ds->cancel();
                    }
                    ds->cancelUpdates();
                }
                cierraDialogo(d);
            }
        });
        // Windows that a dialog opens of its own on a save are closed.
        for (int n = 0; n < 4; ++n) {
            ventanas.answer([](QDialog &otra) { cierraDialogo(otra); });
        }
        {
            fuera.emplace();
            fuera->answerOthers(&respondeCualquiera);
            try {
                forma->doInsert();
            } catch (const std::exception &e) {
                problemas << prefijo + QString::fromUtf8(e.what());
            }
            fuera.reset();
        }
        shell->cierraFormaActiva();
    }
    EXPECT_GT(probadas, 10);
    EXPECT_TRUE(problemas.isEmpty()) << probadas << " probadas, " << problemas.size() << " problemas:\n"
                                     << problemas.join(u'\n').toStdString();
}

// Every edit dialog that a registered screen's "Modificar" opens on its current record, on the
// demo company through the program's wiring: Esc closes it when nothing is pending; with a change
// pending, Esc leaves it open with the change (the dialog's Cancelar is no Esc button then) or asks
// first, and never drops the change unasked.
// A suite of its own (a process of its own under ctest): the edit dialogs that the other sweep opened
// live on with the program's data modules, which end with each test.
class ShellEscEdicionesTest : public ShellEdicionesRegistroTest
{
};

TEST_F(ShellEscEdicionesTest, escClosesEveryEditDialogAndNeverDropsAPendingChangeUnasked)
{
    QStringList problemas;
    VcdsTestDialogs dialogos;
    dialogos.answer = true;
    int probadas = 0;
    std::set<QString> vistas;
    const auto pulsaEsc = [](QDialog &d) {
        QApplication::setActiveWindow(&d);
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco != nullptr && foco->window() == &d ? foco : static_cast<QWidget *>(&d),
                        Qt::Key_Escape);
        QApplication::processEvents();
    };
    for (int numero = 0; numero < kNumFormasConsulta; ++numero) {
        const FormaConsultaInfo info = getFormaConsultaInfo(numero);
        if (info.clase.isEmpty() || !CardoShell::formaRegistrada(info.clase)) {
            continue;
        }
        const QString prefijo = QStringLiteral("%1 (%2): ").arg(info.clase).arg(numero);
        BaseConsulta *forma = nullptr;
        {
            DialogScript cajas;
            cajas.answer({mrOk, mrNo, mrNo});
            try {
                shell->abreFormaConsulta(numero);
            } catch (const std::exception &) {
                continue;
            }
            auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
            forma = tab != nullptr ? tab->forma() : nullptr;
            if (forma == nullptr || FormManager::claseDe(forma) != info.clase) {
                continue;
            }
        }
        ModalScript ventanas;
        // The boxes around the dialog; inside it each step answers its own.
        std::optional<DialogScript> fuera;
        ventanas.answer([&](QDialog &d) {
            fuera.reset();
            const auto vuelveFuera = qScopeGuard([&] {
                fuera.emplace();
                fuera->answerOthers(&respondeCualquiera);
            });
            if (vistas.count(d.objectName()) > 0) {
                cierraDialogo(d);
                return;
            }
            vistas.insert(d.objectName());
            const QString nombre = prefijo + d.objectName() + QStringLiteral(": ");
            auto *edicion = qobject_cast<BaseEdicion *>(&d);
            ClientDataSet *ds = edicion != nullptr ? edicion->dataSetEdicion() : nullptr;
            if (edicion == nullptr || ds == nullptr || !ds->isActive() || ds->isEmpty() ||
                edicion->editando()) {
                cierraDialogo(d);
                return;
            }
            ++probadas;
            // A change pending in a plain text of the dialog.
            Field *texto = nullptr;
            for (VelaDBEdit *edit : d.findChildren<VelaDBEdit *>()) {
                Field *f = edit->field();
                if (f != nullptr && edit->dataSource()->dataSet() == ds && edit->isEnabled() &&
                    f->fieldKind() == FieldKind::Data && f->dataType() == FieldType::String &&
                    !f->isReadOnly() && !edit->isReadOnlyBound() && f->size() >= 2 &&
                    !f->fieldName().contains(QLatin1String("MAIL"), Qt::CaseInsensitive)) {
                    texto = f;
                    break;
                }
            }
            if (texto != nullptr) {
                ds->edit();
                const QString escrito = (texto->asString().left(texto->size() - 1) + u'Z');
                try {
                    texto->setAsString(escrito);
                } catch (const std::exception &) {
                    // A text with a form of its own (an address) refuses the change: nothing is
                    // pending then.
                    ds->cancel();
                    texto = nullptr;
                }
            }
            if (texto != nullptr) {
                DialogScript cajas;
                cajas.answerOthers([](const ShownDialog &) { return mrCancel; });
                const QString escrito = texto->asString();
                pulsaEsc(d);
                const bool pregunto = !cajas.shown().empty() || !dialogos.shown.isEmpty();
                dialogos.shown.clear();
                if (!d.isVisible()) {
                    if (!pregunto) {
                        problemas << nombre +
                                         QStringLiteral("Esc cerró sin preguntar con un cambio pendiente");
                    }
                    return;
                }
                if (!pregunto && (!ds->isEditing() || texto->asString() != escrito)) {
                    problemas << nombre + QStringLiteral("Esc perdió el cambio pendiente sin preguntar");
                }
                if (ds->isEditing()) {
                    ds->cancel();
                }
                ds->cancelUpdates();
                QApplication::processEvents();
            }
            {
                DialogScript cajas;
                cajas.answerOthers(&respondeCualquiera);
                pulsaEsc(d);
                if (d.isVisible()) {
                    problemas << nombre + QStringLiteral("Esc no lo cerró: ") +
                                     textoCajas(cajas.shown(), std::exchange(dialogos.shown, {}));
                    cierraDialogo(d);
                }
            }
        });
        for (int n = 0; n < 4; ++n) {
            ventanas.answer([](QDialog &otra) { cierraDialogo(otra); });
        }
        {
            fuera.emplace();
            fuera->answerOthers(&respondeCualquiera);
            try {
                forma->doEdit();
            } catch (const std::exception &e) {
                problemas << prefijo + QString::fromUtf8(e.what());
            }
            fuera.reset();
        }
        dialogos.shown.clear();
        shell->cierraFormaActiva();
    }
    EXPECT_GT(probadas, 10);
    EXPECT_TRUE(problemas.isEmpty()) << probadas << " probadas, " << problemas.size() << " problemas:\n"
                                     << problemas.join(u'\n').toStdString();
}

} // namespace cardo
