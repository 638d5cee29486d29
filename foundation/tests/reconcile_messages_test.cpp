#include "foundation/reconcile_messages.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_error.h"
#include "foundation/tests/vcds_test_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace cardo {

TEST(ReconcileMessages, classifiesTheServersMessageByItsWordsInAnyCase)
{
    const struct
    {
        const char *message;
        bool primary;
        bool foreign;
        bool uniqueIndex;
        bool uniqueKey;
    } cases[] = {
        {"Violation of PRIMARY KEY constraint 'PK_PUESTO'", true, false, false, false},
        {"violation of primary key", true, false, false, false},
        {"The DELETE statement conflicted with the REFERENCE constraint \"FK_X\"", false, true, false, false},
        {"Violation of FOREIGN KEY constraint", false, true, false, false},
        {"foreign key mismatch", false, true, false, false},
        {"Cannot insert duplicate key row with unique index 'IX'", false, false, true, false},
        {"Violation of UNIQUE KEY constraint", false, false, false, true},
        {"", false, false, false, false},
        {"Cualquier otra cosa", false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const QString m = QString::fromUtf8(c.message);
        EXPECT_EQ(esErrorLlavePrimaria(m), c.primary);
        EXPECT_EQ(esErrorLlaveForanea(m), c.foreign);
        EXPECT_EQ(esErrorIndiceUnico(m), c.uniqueIndex);
        EXPECT_EQ(esErrorLlaveUnica(m), c.uniqueKey);
    }
}

TEST(ReconcileMessages, buildsTheTextsShownForRefusedRowsAndLocalPosts)
{
    const struct
    {
        const char *message;
        const char *context;
        const char *text;
    } reconcile[] = {
        {"VIOLATION OF PRIMARY KEY", "Tabla PUESTO", "¡ Código Ya Existe !"},
        {"Falta el dato", "Renglón 3", "Falta el dato; Renglón 3"},
        {"Falta el dato", "", "Falta el dato"},
        {"", "", ""},
    };
    for (const auto &c : reconcile) {
        SCOPED_TRACE(c.message);
        const ReconcileError error{QString::fromUtf8(c.message), QString::fromUtf8(c.context)};
        EXPECT_EQ(mensajeErrorReconcilia(error), QString::fromUtf8(c.text));
    }
    const struct
    {
        const char *message;
        const char *text;
    } local[] = {
        {"Key violation.", "¡ Código Ya Existe !"},
        {"Linkfields to detail must be unique.", "¡ Código Ya Existe !"},
        {"Key violation", "Key violation"},
        {"Campo 'X' no encontrado", "Campo 'X' no encontrado"},
    };
    for (const auto &c : local) {
        SCOPED_TRACE(c.message);
        const DataSetError error(QString::fromUtf8(c.message));
        EXPECT_EQ(mensajeErrorBaseDatos(error), QString::fromUtf8(c.text));
    }

    // The engine's own refusal of a duplicate key.
    ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CODIGO"), FieldType::Integer});
    ds.createDataSet();
    ds.setUniqueKeyFields(QStringLiteral("CODIGO"));
    QString shown;
    ds.events().onPostError = [&shown](ClientDataSet &, const DataSetError &e, DataAction &action) {
        shown = mensajeErrorBaseDatos(e);
        action = DataAction::Abort;
    };
    for (int i = 0; i < 2; ++i) {
        ds.append();
        ds.field(QStringLiteral("CODIGO")).setAsInteger(1);
        try {
            ds.post();
        } catch (...) {
        }
    }
    EXPECT_EQ(shown, QString::fromUtf8("¡ Código Ya Existe !"));
}

TEST(ReconcileMessages, standardHandlersShowOneBoxAndChooseTheAction)
{
    using Handler = std::function<ReconcileAction(ClientDataSet &, UpdateKind, const ReconcileError &)>;
    const Handler general = reconciliaErrorGeneral;
    const Handler tipoNomina = reconciliaErrorTipoNomina;
    const Handler grupos = reconciliaErrorGrupoUsuarios;
    const Handler aviso = [](ClientDataSet &d, UpdateKind k, const ReconcileError &e) {
        return reconciliaErrorPrestamoAviso(d, k, e, QStringLiteral("Monto excedido"));
    };
    const struct
    {
        const char *what;
        const Handler *handler;
        UpdateKind kind;
        const char *message;
        const char *context;
        const char *shown;
        ReconcileAction action;
    } cases[] = {
        {"general key", &general, UpdateKind::Insert, "violation of PRIMARY key", "",
         "Error al Agregar|¡ Código Ya Existe !", ReconcileAction::Abort},
        {"general context", &general, UpdateKind::Modify, "Falta el dato", "Renglón 3",
         "Error al Modificar|Falta el dato\r\nRenglón 3", ReconcileAction::Abort},
        {"general delete", &general, UpdateKind::Delete, "Bloqueado", "", "Error al Borrar|Bloqueado",
         ReconcileAction::Cancel},
        {"payroll key", &tipoNomina, UpdateKind::Insert, "VIOLATION OF PRIMARY KEY", "ctx",
         "Error al Agregar|¡ Código Ya Existe !\r\nctx", ReconcileAction::Abort},
        {"payroll foreign", &tipoNomina, UpdateKind::Modify,
         "The UPDATE statement conflicted with the REFERENCE constraint", "",
         "Error al Modificar|El tipo de nómina es invalido.", ReconcileAction::Abort},
        {"payroll other", &tipoNomina, UpdateKind::Delete, "Otro", "", "Error al Borrar|Otro",
         ReconcileAction::Cancel},
        {"groups delete", &grupos, UpdateKind::Delete, "FOREIGN KEY", "ctx",
         "Error al Borrar|No es posible eliminar el Grupo de usuario porque tiene usuarios o supervisores "
         "relacionados",
         ReconcileAction::Cancel},
        {"groups modify", &grupos, UpdateKind::Modify, "Otro", "ctx", "Error al Modificar|Otro\r\nctx",
         ReconcileAction::Abort},
        {"loan notice", &aviso, UpdateKind::Insert, "x", "ctx",
         "Error al Agregar|El Préstamo no cumple con los siguientes requisitos: \r\nMonto excedido\r\nctx",
         ReconcileAction::Abort},
        {"loan notice delete", &aviso, UpdateKind::Delete, "x", "",
         "Error al Borrar|El Préstamo no cumple con los siguientes requisitos: \r\nMonto excedido",
         ReconcileAction::Cancel},
    };
    ClientDataSet row;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        VcdsTestDialogs dialogs;
        const ReconcileError error{QString::fromUtf8(c.message), QString::fromUtf8(c.context)};
        EXPECT_EQ((*c.handler)(row, c.kind, error), c.action);
        EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("error|") + QString::fromUtf8(c.shown)});
    }
}

TEST(ReconcileMessages, theLoanQuestionKeepsTheRowWhenTheUserSaysOk)
{
    ClientDataSet row;
    const ReconcileError error{QStringLiteral("x"), QStringLiteral("ctx")};
    const QString shown = QString::fromUtf8("confirma|Error al Modificar|El Préstamo no cumple con los "
                                            "siguientes requisitos: \r\nSin aval\r\nctx\r\n"
                                            "¿ Desea grabarlo ?");
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        VcdsTestDialogs dialogs;
        dialogs.answer = ok;
        EXPECT_EQ(reconciliaErrorPrestamo(row, UpdateKind::Modify, error, QStringLiteral("Sin aval")),
                  ok ? ReconcileAction::Correct : ReconcileAction::Abort);
        EXPECT_EQ(dialogs.shown, QStringList{shown});
    }
    // Without boxes the question is answered Cancel.
    EXPECT_EQ(reconciliaErrorPrestamo(row, UpdateKind::Delete, error, QString()), ReconcileAction::Abort);
}

} // namespace cardo
