#include "nomina/widgets/wizards_movimientos.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/widgets/vela_dialogo.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/muestra_grid_select.h"
#include "session/dm_cliente.h"
#include "settings/widgets/controles_globales.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace cardo {

namespace {

// Texts of the import wizards.
const char *const kWizMovCaption = "Importar Movimientos de Nómina";
const char *const kWizMovTitulo = "Importar movimientos de nómina";
const char *const kWizMovDescripcion =
    " Proceso que importa los movimientos de nómina a un periodo, de los conceptos que se indiquen.";
const int kWizMovAyuda = 33411;
const char *const kWizAcuCaption = "Importar Acumulados";
const char *const kWizAcuTitulo = "Importar acumulados";
const char *const kWizAcuDescripcion = " Proceso que importa los acumulados mensuales de los conceptos que se indiquen.";
const char *const kWizAcuGrupoMes = " Mes Activo ";
const int kWizAcuAyuda = 33424;
const char *const kWizImpArchivoTitulo = "Archivo";
const char *const kWizImpArchivoDescripcion = "Seleccione los parámetros de carga de archivo.";
const char *const kWizImpAdvertencia = "Al aplicar el proceso se realizará el registro de los movimientos que "
                                       "contiene el archivo de texto importado.";
const char *const kWizImpBuscaHint = "Buscar archivo a importar";
const char *const kWizImpFiltro = "ASCII Movimientos (*.dat);;Todos (*.*)";
const char *const kWizImpVerificando = "Verificando Archivo ...";
const char *const kWizImpSinArchivo = "Debe especificarse un archivo a importar";
const char *const kWizImpNoExiste = "El archivo %1 no existe";
const char *const kWizImpYaVerificado = "El archivo %1 ya fué verificado !\nVolver a verificar ?";
const char *const kWizImpErrores = "Lista de Errores Detectados";
const char *const kWizImpListaMovimientos = "ImportarMovGetListaASCII";

// Texts of the export wizard.
const char *const kWizExpCaption = "Exportar Movimientos de Nómina";
const char *const kWizExpTitulo = " Exportar movimientos de nómina";
const char *const kWizExpDescripcion = "Proceso que genera un archivo con extensión .dat que contiene los "
                                       "movimientos de un periodo de nómina.";
const char *const kWizExpArchivoDescripcion = "Seleccione los parámetros del archivo.";
const char *const kWizExpAdvertencia = "Al aplicar el proceso se efectuará la exportación de todos los montos "
                                       "de la nómina hacia el archivo especificado.";
const char *const kWizExpArchivo = "Movimien.Dat";
const char *const kWizExpSinArchivo = "El nombre del archivo no puede quedar vacío";
const char *const kWizExpReemplaza = "El archivo %1 ya xiste\n¿ Desea reemplazarlo ? ";
const char *const kWizExpNinguno = "Excepciones de Dias/Horas tiene que estar checado o Montos diferente de "
                                   "ninguno";
const int kWizExpAyuda = 33412;
const int kWizExpMontosNinguno = 2;

QComboBox *wizMovCombo(const char *nombre, ListasFijas lista, QWidget *padre)
{
    auto *combo = new QComboBox(padre);
    combo->setObjectName(QString::fromLatin1(nombre));
    QStringList textos;
    llenaListaFija(lista, textos);
    combo->addItems(textos);
    combo->setMinimumWidth(220);
    return combo;
}

// The file edit and its search button, in one row of the form.
QLineEdit *wizMovArchivo(QFormLayout *forma, const char *etiqueta, QPushButton *&boton, QWidget *padre)
{
    auto *fila = new QWidget(padre);
    auto *h = new QHBoxLayout(fila);
    h->setContentsMargins(0, 0, 0, 0);
    auto *edit = new QLineEdit(fila);
    edit->setObjectName(QStringLiteral("sArchivo"));
    edit->setMinimumWidth(330);
    boton = new QPushButton(QStringLiteral("..."), fila);
    boton->setObjectName(QStringLiteral("BGuardaArchivo"));
    boton->setToolTip(QString::fromUtf8(kWizImpBuscaHint));
    boton->setAutoDefault(false);
    boton->setFixedWidth(36);
    h->addWidget(edit);
    h->addWidget(boton);
    forma->addRow(QString::fromUtf8(etiqueta), fila);
    return edit;
}

// A page of the wizard with a form on it; the form is returned.
QFormLayout *wizMovPagina(QWidget *pagina, const char *nombre)
{
    pagina->setObjectName(QString::fromLatin1(nombre));
    auto *cuerpo = new QVBoxLayout(pagina);
    cuerpo->setContentsMargins(16, 10, 16, 10);
    auto *hoja = new QWidget(pagina);
    auto *forma = new QFormLayout(hoja);
    forma->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forma->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    cuerpo->addWidget(hoja);
    cuerpo->addStretch(1);
    return forma;
}

// Opens the file-open dialog at the edit's file; the choice replaces the edit's text.
void wizMovEligeArchivo(QWidget *dueno, QLineEdit *edit, bool guardar)
{
    const QString filtro = QString::fromUtf8(kWizImpFiltro);
    const QString elegido = guardar ? QFileDialog::getSaveFileName(dueno, QString(), edit->text(), filtro)
                                    : QFileDialog::getOpenFileName(dueno, QString(), edit->text(), filtro);
    if (!elegido.isEmpty()) {
        edit->setText(QFileInfo(elegido).suffix().isEmpty() ? elegido + QStringLiteral(".dat") : elegido);
    }
}

// The error list of an import: the parsed lines in error, read-only.
class NomImportarMovGridShow final : public BaseGridShow
{
public:
    explicit NomImportarMovGridShow(bool acumulados)
        : m_acumulados(acumulados)
    {
        setObjectName(acumulados ? QStringLiteral("NomImportarMovAcuRazonSocialGridShow")
                                 : QStringLiteral("NomImportarMovGridShow"));
        setWindowTitle(QString::fromUtf8(kWizImpErrores));
        // Room for the description of the errors, the column that matters.
        resize(860, 420);
    }

    // Only the grid's columns, with their captions.
    void preparaCampos(ClientDataSet &ds) const
    {
        const struct
        {
            const char *campo;
            const char *caption;
        } columnas[] = {
            {"RENGLON", "Renglón"},
            {"CB_CODIGO", "Empleado"},
            {"CO_NUMERO", "Concepto"},
            {"MO_MONTO", "Monto"},
            {m_acumulados ? "RS_CODIGO" : "MO_REFEREN", m_acumulados ? "Razón Social" : "Referencia"},
            {"NUM_ERROR", "Errores"},
            {"DESC_ERROR", "Descripción de Errores"},
        };
        for (int i = 0; i < ds.fieldCount(); ++i) {
            ds.fieldAt(i).setVisible(false);
        }
        for (const auto &c : columnas) {
            if (Field *f = ds.findField(QString::fromLatin1(c.campo))) {
                f->setVisible(true);
                f->setDisplayLabel(QString::fromUtf8(c.caption));
            }
        }
        if (Field *monto = ds.findField(QStringLiteral("MO_MONTO"))) {
            monto->setDisplayFormat(QStringLiteral("#,0.00"));
        }
    }

private:
    bool m_acumulados;
};

} // namespace

// ---- Importar Movimientos de Nómina / Importar Acumulados ----

WizNomImportarMov::WizNomImportarMov(bool acumulados, const ContextoWizardNomina &contexto, QWidget *parent)
    : WizNomBase(contexto, parent)
    , m_acumulados(acumulados)
{
    setObjectName(acumulados ? QStringLiteral("WizNomImportarMovAcumuladosRS") : QStringLiteral("WizNomImportarMov"));
    setWindowTitle(QString::fromUtf8(acumulados ? kWizAcuCaption : kWizMovCaption));
    setProperty("ayuda", acumulados ? kWizAcuAyuda : kWizMovAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(acumulados ? kWizAcuTitulo : kWizMovTitulo),
                  QString::fromUtf8(acumulados ? kWizAcuDescripcion : kWizMovDescripcion));
    setArrancador(acumulados ? "ImportarAcumuladosRS" : "ImportarMov");
    quitaPaginaFiltros();

    DmCliente *cliente = contexto.cliente;
    const DatosPeriodo activo = cliente != nullptr ? cliente->getDatosPeriodoActivo() : DatosPeriodo();
    if (acumulados) {
        ocultaPeriodo();
        auto *grupo = new QGroupBox(QString::fromUtf8(kWizAcuGrupoMes), paginaParametros());
        grupo->setObjectName(QStringLiteral("GBMesActivo"));
        auto *forma = new QFormLayout(grupo);
        auto *mes = new QLabel(WizNomBase::textoMes(activo.mes), grupo);
        mes->setObjectName(QStringLiteral("MesActivo"));
        forma->addRow(QStringLiteral("Mes:"), mes);
        qobject_cast<QVBoxLayout *>(paginaParametros()->layout())->insertWidget(0, grupo);
    }

    m_paginaArchivo = new QWidget;
    QFormLayout *forma = wizMovPagina(m_paginaArchivo, "Archivo");
    m_archivo = wizMovArchivo(forma, "A&rchivo:", m_buscaArchivo, m_paginaArchivo);
    setNumeroGlobal(m_archivo, kGlobalArchivo);
    m_operacion = wizMovCombo("iOperacion", ListasFijas::lfOperacionMontos, m_paginaArchivo);
    forma->addRow(QStringLiteral("Operación con &Montos:"), m_operacion);
    m_formato = wizMovCombo("iFormato", ListasFijas::lfFormatoASCII, m_paginaArchivo);
    forma->addRow(QStringLiteral("Tipo de &Formato:"), m_formato);
    if (acumulados) {
        m_yearAcum = new QSpinBox(m_paginaArchivo);
        m_yearAcum->setObjectName(QStringLiteral("YearAcum"));
        m_yearAcum->setRange(1900, 2999);
        m_yearAcum->setValue(activo.year > 0 ? activo.year : 1900);
        forma->addRow(QStringLiteral("Añ&o:"), m_yearAcum);
        m_mesAcum = wizMovCombo("MesAcum", ListasFijas::lfMes13, m_paginaArchivo);
        m_mesAcum->setCurrentIndex(activo.mes >= 1 && activo.mes <= 13 ? activo.mes - 1 : 0);
        forma->addRow(QStringLiteral("M&es:"), m_mesAcum);
    } else {
        m_noIncapacitados = new QCheckBox(m_paginaArchivo);
        m_noIncapacitados->setObjectName(QStringLiteral("CBNoIncapacitados"));
        forma->addRow(QStringLiteral("No &importar empleados incapacitados:"), m_noIncapacitados);
    }
    m_panel = new QLabel(QString::fromUtf8(kWizImpVerificando), m_paginaArchivo);
    m_panel->setObjectName(QStringLiteral("PanelAnimation"));
    m_panel->hide();
    forma->addRow(m_panel);
    agregaPaginaAntesDeFiltros(m_paginaArchivo, QString::fromUtf8(kWizImpArchivoTitulo),
                               QString::fromUtf8(kWizImpArchivoDescripcion));
    advertencia()->setText(QString::fromUtf8(kWizImpAdvertencia));
    connect(m_buscaArchivo, &QPushButton::clicked, this, [this] { wizMovEligeArchivo(this, m_archivo, false); });
}

void WizNomImportarMov::wizardBeforeMove(int &, bool &canMove)
{
    if (!wizard().adelante() || wizardControl()->currentWidget() != m_paginaArchivo) {
        return;
    }
    const QString nombre = m_archivo->text().trimmed();
    if (nombre.isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kWizImpSinArchivo), m_archivo);
        return;
    }
    if (!QFileInfo(nombre).isFile()) {
        canMove = errorEnControl(QString::fromUtf8(kWizImpNoExiste).arg(nombre), m_archivo);
        return;
    }
    if (nombre == m_archivoVerif &&
        !dialogoAdvertenciaSiNo(windowTitle(), QString::fromUtf8(kWizImpYaVerificado).arg(nombre), 0,
                                MsgDlgBtn::mbYes)) {
        return;
    }
    canMove = verifica();
}

bool WizNomImportarMov::verifica()
{
    const ContextoWizardNomina &c = contexto();
    m_archivoVerif.clear();
    if (c.procesos == nullptr || c.arrancadores == nullptr) {
        return errorEnControl(QStringLiteral("No hay un módulo de procesos"), m_archivo);
    }
    bool aceptado = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_panel->show();
        m_panel->repaint();
        const auto restaura = qScopeGuard([this] {
            m_panel->hide();
            QApplication::restoreOverrideCursor();
        });
        parameterList() = VelaParams();
        cargaParametros();
        try {
            c.arrancadores->listas().getListaASCII(QString::fromLatin1(kWizImpListaMovimientos), parameterList(),
                                                   true);
        } catch (const Error &error) {
            // A file gone, held by another program or with a line too long: nothing was sent.
            return errorEnControl(error.message(), m_archivo);
        }
    }
    ClientDataSet &ds = c.procesos->cdsDataSet();
    if (c.procesos->errorCount() >= 1) {
        ImportaArchivo::filtraErrores(ds, true);
        const auto quita = qScopeGuard([&ds] { ImportaArchivo::filtraErrores(ds, false); });
        const bool acumulados = m_acumulados;
        aceptado = muestraGridShow(ds, [&ds, acumulados] {
            auto grid = std::make_unique<NomImportarMovGridShow>(acumulados);
            grid->preparaCampos(ds);
            return std::unique_ptr<BaseGridShow>(std::move(grid));
        });
    } else {
        aceptado = true;
    }
    if (aceptado) {
        m_archivoVerif = m_archivo->text().trimmed();
    }
    return aceptado;
}

void WizNomImportarMov::cargaParametros()
{
    WizNomBase::cargaParametros();
    VelaParams &p = parameterList();
    DmCliente *cliente = contexto().cliente;
    const QString nombre = m_archivo->text().trimmed();
    p.addString(QStringLiteral("Archivo"), nombre);
    p.addInteger(QStringLiteral("Operacion"), m_operacion->currentIndex());
    p.addInteger(QStringLiteral("Importacion"), m_acumulados ? 1 : 0);
    p.addInteger(QStringLiteral("Formato"), m_formato->currentIndex());
    if (m_acumulados) {
        p.addInteger(QStringLiteral("YearAcum"), m_yearAcum->value());
        p.addInteger(QStringLiteral("MesAcum"), m_mesAcum->currentIndex() + 1);
        p.addBoolean(QStringLiteral("NoIncapacitados"), false);
        p.addBoolean(QStringLiteral("ExcederLimites"),
                     cliente != nullptr && cliente->derechos().tieneDerechoConsulta(kDerechoExcederLimites));
        p.addBoolean(QStringLiteral("LimpiarAcumulados"), false);
        // The accumulated import starts its summary afresh.
        descripciones() = VelaParams();
        descripciones().addString(QStringLiteral("Importar hacia"), QStringLiteral("Acumulados del Mes"));
        descripciones().addInteger(QStringLiteral("Año de acumulados"), m_yearAcum->value());
        descripciones().addInteger(QStringLiteral("Mes de acumulados"), m_mesAcum->currentIndex() + 1);
    } else {
        p.addInteger(QStringLiteral("YearAcum"), cliente != nullptr ? cliente->yearDefault() : 0);
        p.addInteger(QStringLiteral("MesAcum"), 0);
        p.addBoolean(QStringLiteral("NoIncapacitados"), m_noIncapacitados->isChecked());
        p.addBoolean(QStringLiteral("ExcederLimites"), false);
        descripciones().addString(QStringLiteral("Importar hacia"), QStringLiteral("Excepciones"));
    }
    descripciones().addString(QStringLiteral("Archivo"), nombre);
    descripciones().addString(QStringLiteral("Operación con montos"), m_operacion->currentText());
    descripciones().addString(QStringLiteral("Tipo de formato"), m_formato->currentText());
    if (!m_acumulados) {
        descripciones().addBoolean(QStringLiteral("No importar incapacitados"), m_noIncapacitados->isChecked());
    }
}

bool WizNomImportarMov::ejecutarWizard()
{
    // The rows in error never reach the process: the starter sends only the others.
    return WizNomBase::ejecutarWizard();
}

// ---- Exportar Movimientos de Nómina ----

WizNomExportarMov::WizNomExportarMov(const ContextoWizardNomina &contexto, const QString &carpeta,
                                     QWidget *parent)
    : WizNomBase(contexto, parent)
{
    setObjectName(QStringLiteral("WizNomExportarMov"));
    setWindowTitle(QString::fromUtf8(kWizExpCaption));
    setProperty("ayuda", kWizExpAyuda);
    setEncabezado(paginaParametros(), QString::fromUtf8(kWizExpTitulo), QString::fromUtf8(kWizExpDescripcion));
    setArrancador("ExportarMov");
    quitaPaginaFiltros();

    m_paginaArchivo = new QWidget;
    QFormLayout *forma = wizMovPagina(m_paginaArchivo, "Parametros2");
    m_archivo = wizMovArchivo(forma, "&Archivo:", m_buscaArchivo, m_paginaArchivo);
    m_archivo->setText(carpeta.isEmpty() ? QString::fromLatin1(kWizExpArchivo)
                                         : QDir(carpeta).filePath(QString::fromLatin1(kWizExpArchivo)));
    m_diasHoras = new QCheckBox(m_paginaArchivo);
    m_diasHoras->setObjectName(QStringLiteral("lDiasHoras"));
    m_diasHoras->setChecked(true);
    forma->addRow(QStringLiteral("&Excepciones Días/Horas:"), m_diasHoras);
    m_montos = wizMovCombo("iMontos", ListasFijas::lfHorasDias, m_paginaArchivo);
    m_montos->setCurrentIndex(1);
    forma->addRow(QStringLiteral("Tipo de &Montos:"), m_montos);
    m_formato = wizMovCombo("iTipoFormato", ListasFijas::lfFormatoASCII, m_paginaArchivo);
    forma->addRow(QStringLiteral("Tipo de &Formato:"), m_formato);
    agregaPaginaAntesDeFiltros(m_paginaArchivo, QString::fromUtf8(kWizImpArchivoTitulo),
                               QString::fromUtf8(kWizExpArchivoDescripcion));
    connect(m_buscaArchivo, &QPushButton::clicked, this, [this] { wizMovEligeArchivo(this, m_archivo, true); });
}

void WizNomExportarMov::showEvent(QShowEvent *event)
{
    WizNomBase::showEvent(event);
    advertencia()->setText(QString::fromUtf8(kWizExpAdvertencia));
}

void WizNomExportarMov::wizardBeforeMove(int &, bool &canMove)
{
    if (!wizard().adelante() || wizardControl()->currentWidget() != m_paginaArchivo) {
        return;
    }
    const QString nombre = m_archivo->text().trimmed();
    if (nombre.isEmpty()) {
        canMove = errorEnControl(QString::fromUtf8(kWizExpSinArchivo), m_archivo);
        return;
    }
    if (QFileInfo(nombre).exists() &&
        !dialogoAdvertenciaSiNo(windowTitle(), QString::fromUtf8(kWizExpReemplaza).arg(nombre), 0,
                                MsgDlgBtn::mbNo)) {
        m_archivo->setFocus();
        canMove = false;
        return;
    }
    if (!m_diasHoras->isChecked() && m_montos->currentIndex() == kWizExpMontosNinguno) {
        canMove = errorEnControl(QString::fromUtf8(kWizExpNinguno), m_diasHoras);
    }
}

void WizNomExportarMov::cargaParametros()
{
    WizNomBase::cargaParametros();
    VelaParams &p = parameterList();
    const QString nombre = m_archivo->text().trimmed();
    p.addString(QStringLiteral("Archivo"), nombre);
    p.addBoolean(QStringLiteral("DiasHoras"), m_diasHoras->isChecked());
    p.addInteger(QStringLiteral("TipoMonto"), m_montos->currentIndex());
    p.addInteger(QStringLiteral("Formato"), m_formato->currentIndex());
    descripciones().addString(QStringLiteral("Archivo"), nombre);
    descripciones().addBoolean(QStringLiteral("Excepciones Días/Horas:"), m_diasHoras->isChecked());
    descripciones().addString(QStringLiteral("Tipo de Montos"), m_montos->currentText());
    descripciones().addString(QStringLiteral("Tipo de formato"), m_formato->currentText());
}

// ---- The factory ----

const std::vector<int> &procesosWizardsMovimientos()
{
    static const std::vector<int> procesos = {24, 25, 202};
    return procesos;
}

bool muestraWizardMovimientos(int proceso, const ContextoWizardNomina &contexto, const QString &carpeta)
{
    std::unique_ptr<CxBaseWizard> wizard;
    switch (proceso) {
    case 24:
    case 202:
        wizard = std::make_unique<WizNomImportarMov>(proceso == 202, contexto);
        break;
    case 25:
        wizard = std::make_unique<WizNomExportarMov>(contexto, carpeta);
        break;
    default:
        throw Error(QStringLiteral("El proceso %1 no tiene asistente de movimientos").arg(proceso));
    }
    return muestraWizard(*wizard);
}

} // namespace cardo
