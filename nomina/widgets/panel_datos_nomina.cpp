#include "nomina/widgets/panel_datos_nomina.h"

#include "ui/forms/campos_lectura.h"

#include "foundation/field.h"
#include "foundation/vela_lookup_data_set.h"
#include "nomina/dm_nomina.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/data/data_set_table_model.h"
#include "ui/data/vela_db_grid.h"
#include "ui/data/vela_db_text_box.h"
#include "ui/data/vela_grid.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QIntValidator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

#include <algorithm>
#include <utility>
#include <vector>

namespace cardo {

namespace {

const std::vector<std::pair<const char *, const char *>> kPanelDias = {
    {"NO_DIAS", "Ordinarios:"},
    {"NO_DIAS_AS", "Asistencia:"},
    {"NO_DIAS_FI", "Faltas injustificadas:"},
    {"NO_DIAS_FJ", "Faltas justificadas:"},
    {"NO_DIAS_IN", "Incapacidad:"},
    {"NO_DIAS_VA", "Vacaciones a pagar:"},
    {"NO_DIAS_AG", "Aguinaldo a pagar:"},
    {"NO_DIAS_RE", "Retardos:"},
    {"NO_DIAS_AJ", "Ajuste:"},
    {"NO_DIAS_EM", "E Y M:"},
    {"NO_DIAS_SS", "IMSS:"},
};
const std::vector<std::pair<const char *, const char *>> kPanelHoras = {
    {"NO_HORAS", "Ordinarias:"},
    {"NO_EXTRAS", "Extras:"},
    {"NO_DOBLES", "Dobles:"},
    {"NO_TRIPLES", "Triples:"},
    {"NO_TARDES", "Tardes:"},
    {"NO_HORA_PD", "Prima dominical:"},
    {"NO_DES_TRA", "Descanso trabajado:"},
    {"NO_FES_TRA", "Festivo trabajado:"},
    {"NO_HORA_CG", "Permiso con goce:"},
    {"NO_HORA_SG", "Permiso sin goce:"},
};
const std::vector<std::pair<const char *, const char *>> kPanelTurno = {
    {"CB_TURNO", "Código:"}, {"TURNO", "Descripción:"}, {"NO_D_TURNO", "Días:"}, {"NO_JORNADA", "Jornada:"}};
const std::vector<std::pair<const char *, const char *>> kPanelGenerales = {{"US_CODIGO", "Modificó:"},
                                                                            {"NO_USER_RJ", "Asistencia:"},
                                                                            {"NO_STATUS", "Status:"},
                                                                            {"NO_OBSERVA", "Observaciones:"}};

} // namespace

const std::vector<std::pair<const char *, CamposPestania>> &pestaniasMontosNomina()
{
    static const std::vector<std::pair<const char *, CamposPestania>> pestanias = {
        {"Totales",
         {{"CB_SALARIO", "Diario:"},
          {"CB_SAL_INT", "Integrado:"},
          {"NO_FUERA", "Pago por Fuera:"},
          {"NO_PERCEPC", "Percepciones:"},
          {"NO_DEDUCCI", "Deducciones:"},
          {"NO_NETO", "Neto a Pagar:"}}},
        {"Impuestos",
         {{"NO_PER_MEN", "Mensuales:"},
          {"NO_PER_CAL", "Con Impuesto Individual:"},
          {"NO_TOT_PRE", "Total Prestaciones:"},
          {"NO_PER_ISN", "Monto gravado para ISN:"},
          {"NO_X_ISPT", "Total Exento:"},
          {"NO_X_MENS", "Exento ISPT Mensuales:"},
          {"NO_X_CAL", "Exento ISPT Individuales:"},
          {"NO_IMP_CAL", "ISPT Individuales:"}}},
        {"Generales",
         {{"NO_STATUS", "Status:"},
          {"US_CODIGO", "Modificó:"},
          {"NO_OBSERVA", "Observaciones:"},
          {"NO_LIQUIDA", "Tipo Liquidación:"}}},
        {"Días",
         {{"NO_DIAS", "Ordinarios:"},
          {"NO_DIAS_AS", "Asistencia:"},
          {"NO_DIAS_NT", "No Trabajados:"},
          {"NO_DIAS_SU", "Suspensión:"},
          {"NO_DIAS_IN", "Incapacidad:"},
          {"NO_DIAS_SG", "Permiso Sin Goce:"},
          {"NO_DIAS_CG", "Permiso Con Goce:"},
          {"NO_DIAS_OT", "Otros Permisos:"},
          {"NO_DIAS_AJ", "Ajuste:"},
          {"NO_DIAS_RE", "Retardos:"},
          {"NO_DIAS_SS", "IMSS:"},
          {"NO_DIAS_EM", "E Y M:"},
          {"NO_DIAS_FI", "Faltas Injustificadas:"},
          {"NO_DIAS_FJ", "Faltas Justificadas:"},
          {"NO_DIAS_FV", "Faltas por Vacaciones:"},
          {"NO_DIAS_VA", "Vacaciones a Pagar:"},
          {"NO_DIAS_AG", "Aguinaldo a Pagar:"}}},
        {"Horas",
         {{"NO_HORAS", "Ordinarias:"},
          {"NO_EXTRAS", "Extras:"},
          {"NO_DOBLES", "Dobles:"},
          {"NO_TRIPLES", "Triples:"},
          {"NO_TARDES", "Tardes:"},
          {"NO_ADICION", "Adicionales:"},
          {"NO_HORA_PD", "Prima Dominical:"},
          {"NO_DES_TRA", "Descanso Trabajado:"},
          {"NO_FES_TRA", "Festivo Trabajado:"},
          {"NO_VAC_TRA", "Vacaciones Trabajadas:"},
          {"NO_HORA_CG", "Permiso Con Goce:"},
          {"NO_HORA_SG", "Permiso Sin Goce:"},
          {"NO_FES_PAG", "Festivo Pagado:"}}},
    };
    return pestanias;
}

QWidget *creaPestaniaCampos(DataSource *fuente,
                            const std::vector<std::pair<const char *, const char *>> &campos, int columnas,
                            QWidget *parent)
{
    return creaCamposLectura(fuente, campos, columnas, parent, [](VelaDBTextBox &texto, const char *campo) {
        if (QByteArray(campo).endsWith("NOTAS")) {
            muestraMemoNomina(&texto);
        }
    });
}

PanelDatosNomina::PanelDatosNomina(DataSource *fuente, QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PanelDatosNomina"));
    addTab(creaPestaniaCampos(fuente, kPanelDias, 3, this), QStringLiteral("Días"));
    addTab(creaPestaniaCampos(fuente, kPanelHoras, 3, this), QStringLiteral("Horas"));
    addTab(creaPestaniaCampos(fuente, kPanelTurno, 2, this), QStringLiteral("Turno"));
    addTab(creaPestaniaCampos(fuente, kPanelGenerales, 2, this), QStringLiteral("Generales"));
    setMaximumHeight(170);
}

QLineEdit *creaSelectorEmpleado(QHBoxLayout *fila, QWidget *parent, QLabel *&nombre)
{
    auto *etiqueta = new QLabel(QStringLiteral("&Empleado:"), parent);
    auto *numero = new QLineEdit(parent);
    numero->setObjectName(QStringLiteral("CB_CODIGO"));
    numero->setValidator(new QIntValidator(1, 999999999, numero));
    numero->setMaximumWidth(90);
    etiqueta->setBuddy(numero);
    nombre = new QLabel(parent);
    nombre->setObjectName(QStringLiteral("PRETTYNAME"));
    fila->addWidget(etiqueta);
    fila->addWidget(numero);
    fila->addWidget(nombre, 1);
    return numero;
}

void muestraMemoNomina(VelaDBTextBox *texto)
{
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setOnGetText([](const Field &field, QString &valor, bool) {
        valor = field.asString();
        valor.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    });
}

namespace {

void panelOrdenaColumnas(QHeaderView *titulos, DataSetTableModel *modelo,
                         std::initializer_list<const char *> campos)
{
    int destino = 0;
    for (const char *campo : campos) {
        const int columna = modelo->columnOf(QString::fromLatin1(campo));
        if (columna >= 0) {
            titulos->moveSection(titulos->visualIndex(columna), destino++);
        }
    }
}

} // namespace

void muestraColumnasNomina(ClientDataSet &ds,
                           const std::vector<std::pair<const char *, const char *>> &campos)
{
    for (int i = 0; i < ds.fieldCount(); ++i) {
        ds.fieldAt(i).setVisible(false);
    }
    for (const auto &[campo, titulo] : campos) {
        if (Field *f = ds.findField(QString::fromLatin1(campo))) {
            f->setVisible(true);
            f->setDisplayLabel(QString::fromUtf8(titulo));
        }
    }
}

const std::vector<std::pair<const char *, const char *>> &columnasMontosNomina()
{
    static const std::vector<std::pair<const char *, const char *>> columnas = {
        {"CO_NUMERO", "Concepto"},
        {"DESCRIPCION", "Descripción"},
        {"MO_PERCEPC", "Percepciones"},
        {"MO_DEDUCCI", "Deducciones"},
        {"CO_TIPO", "Tipo"},
        {"MO_ACTIVO", "Activo"},
        {"US_CODIGO", "Modificó"},
        {"MO_REFEREN", "Referencia"},
        {"MO_X_ISPT", "Exento"},
        {"MO_PER_CAL", "Individual"},
        {"MO_IMP_CAL", "ISPT Individual"},
    };
    return columnas;
}

void ordenaColumnasNomina(VelaGrid *grid, std::initializer_list<const char *> campos)
{
    panelOrdenaColumnas(grid->horizontalHeader(), grid->tableModel(), campos);
}

void ordenaColumnasNomina(VelaDbGrid *grid, std::initializer_list<const char *> campos)
{
    panelOrdenaColumnas(grid->horizontalHeader(), grid->tableModel(), campos);
}

VelaLookupDataSet *lookupNomina(DmNomina &dm, const QString &nombre)
{
    const ContextoNomina &c = dm.contexto();
    VelaLookupDataSet *lookup =
        c.dataSetCatalogos ? dynamic_cast<VelaLookupDataSet *>(c.dataSetCatalogos(nombre)) : nullptr;
    if (lookup == nullptr && c.lookupTablas) {
        lookup = c.lookupTablas(nombre);
    }
    if (lookup != nullptr) {
        lookup->conectar();
    }
    return lookup;
}

VelaDBKeyLookup *agregaLookupNomina(DmNomina &dm, DataSource *fuente, QFormLayout *forma, const char *campo,
                                    const QString &titulo, const char *lookup, bool soloLectura)
{
    auto *control = new VelaDBKeyLookup(forma->parentWidget());
    control->setObjectName(QString::fromLatin1(campo));
    control->setLookupDataset(lookupNomina(dm, QString::fromLatin1(lookup)));
    control->setEditarSoloActivos(!soloLectura);
    control->setReadOnly(soloLectura);
    control->setDataSource(fuente);
    control->setDataField(QString::fromLatin1(campo));
    forma->addRow(titulo, control);
    return control;
}

void agregaNivelesNomina(DmNomina &dm, DataSource *fuente, QFormLayout *forma, bool soloLectura)
{
    const ContextoNomina &c = dm.contexto();
    const int usados = std::clamp(c.numNiveles ? c.numNiveles() : 0, 0, 9);
    for (int n = 1; n <= usados; ++n) {
        const QByteArray campo = "CB_NIVEL" + QByteArray::number(n);
        const QByteArray lookup = "cdsNivel" + QByteArray::number(n);
        const QString nombre = c.nombreNivel ? c.nombreNivel(n) : QStringLiteral("Nivel %1").arg(n);
        agregaLookupNomina(dm, fuente, forma, campo.constData(), nombre + u':', lookup.constData(),
                           soloLectura);
    }
}

} // namespace cardo
