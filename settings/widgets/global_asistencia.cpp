/*
 * Builds the attendance settings on three tabs, binding each control to a numbered global setting
 * through the helpers of BaseGlobal. A few check boxes rule others: 74 rules 240 and 241, 75 rules
 * 207, and 243 rules 244. These links are applied once when the form is shown and again on each
 * user click. Accepting runs two checks that span fields or ranges, and only then hands over to
 * the base for saving.
 */
#include "settings/widgets/global_asistencia.h"

#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/vela_edit.h"
#include "ui/core/vela_numero.h"
#include "ui/data/vela_key_combo.h"
#include "ui/data/vela_key_lookup.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cardo {

static const char *const kAsistenciaErrorPrefijo = "¡ Error En Prefijo !";
static const char *const kAsistenciaPrefijoLargo =
    "La Longitud Del Prefijo Debe Ser Menor Que La Longitud Del Código";
static const char *const kAsistenciaErrorPlan = "¡ Error en aplicar plan de vacaciones!";
static const char *const kAsistenciaPlanNegativo =
    "El número de período anticipado para revisar plan de vacaciones, debe ser mayor o igual a cero";
static constexpr int kAsistenciaLongitudOmision = 6;

GlobalAsistencia::GlobalAsistencia(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent)
    : BaseGlobal(global, std::move(tieneDerecho), parent)
{
    setObjectName(QStringLiteral("GlobalAsistencia"));
    setWindowTitle(QStringLiteral("Asistencia"));
    setIndexDerechos(493);
    setHelpContext(65106);
    m_paginas = creaPaginas();
    // f and g are the form layout and group box currently being filled. The three helpers below
    // capture them by reference, so each creaGrupo call redirects the rows that follow it; a group
    // must therefore be created before its rows.
    QFormLayout *f = nullptr;
    QGroupBox *g = nullptr;
    const auto check = [&f, &g](int numero, const char *caption) {
        return agregaCheck(f, numero, QString::fromUtf8(caption), g);
    };
    const auto numero = [&f, &g](int n, const char *caption, MascaraNumerica mascara) {
        return agregaNumero(f, n, QString::fromUtf8(caption), mascara, g);
    };
    const auto lista = [&f, &g](int n, const char *caption, ListasFijas l, int offset = 0) {
        return agregaLista(f, n, QString::fromUtf8(caption), l, g, offset);
    };

    // ---- Generales ----
    auto *generales = new QWidget(m_paginas);
    auto *colGenerales = new QVBoxLayout(generales);
    g = creaGrupo(QStringLiteral(" Configuración "), generales, f);
    // This is the one list that passes an offset, 1; the other lists take the default of 0.
    lista(40, "&Primer día de la semana:", ListasFijas::lfDiasSemana, 1);
    numero(73, "&Gracia checadas repetidas:", MascaraNumerica::mnMinutos);
    check(121, "E&xtras para empleados que no checan:");
    check(160, "Jornadas para empleados que no c&hecan:");
    check(178, "&Autorizar descuento de comidas:");
    check(289, "&Bloquear prenóminas autorizadas:");
    check(290, "Procesar credenciales in&válidas:");
    check(304, "Usar salario x tabulador de clasific. temp:");
    // Kept on the form but holding no setting.
    auto *sumarJornadas = new QCheckBox(QStringLiteral("Sumar &Jornadas de Horarios:"), g);
    sumarJornadas->setObjectName(QStringLiteral("SumarJornadas"));
    sumarJornadas->setVisible(false);
    colGenerales->addWidget(g);
    g = creaGrupo(QStringLiteral(" Tablas para redondeo "), generales, f);
    // Inside this loop numero is the setting number from the pair and hides the helper of the same
    // name. The order of the pairs is the order of the rows: 72 first, then 71.
    for (const auto &[numero, caption] :
         {std::pair{72, "Horas &extras:"}, std::pair{71, "&Horas ordinarias:"}}) {
        auto *redondeo = creaGlobal<VelaKeyLookup>(numero, g);
        usaTabla(redondeo, "cdsNumericas");
        agregaFila(f, QString::fromUtf8(caption), redondeo);
    }
    colGenerales->addWidget(g);
    g = creaGrupo(QStringLiteral("IMSS"), generales, f);
    lista(166, "Horas exentas para IMSS (Regla &3x3):", ListasFijas::lfRegla3x3);
    lista(197, "&Días:", ListasFijas::lfDiasAplicaExento);
    colGenerales->addWidget(g);
    g = creaGrupo(QStringLiteral("Vacaciones"), generales, f);
    check(193, "Aplicar p&lan de vacaciones:");
    check(201, "Pago de prima &vacacional en aniversario:");
    check(300, "Calcular días cotizados sin faltas x vac.:");
    // The number shares its row with a trailing text, so both sit in a container widget. The
    // container is what the form layout receives.
    auto *filaAnticipo = new QWidget(g);
    auto *hAnticipo = new QHBoxLayout(filaAnticipo);
    hAnticipo->setContentsMargins(0, 0, 0, 0);
    m_anticipacion = creaGlobal<VelaNumero>(210, filaAnticipo);
    m_anticipacion->setMascaraNumerica(MascaraNumerica::mnDiasNoFraccion);
    m_anticipacion->setMaximumWidth(90);
    hAnticipo->addWidget(m_anticipacion);
    hAnticipo->addWidget(new QLabel(QStringLiteral("periodo(s) de nómina"), filaAnticipo));
    hAnticipo->addStretch(1);
    // The buddy is set by hand to the number itself, because the row holds only the container; the
    // shortcut letter of the label then leads to the field.
    agregaFila(f, QStringLiteral("Aplicar pago con an&ticipación de:"), filaAnticipo)
        ->setBuddy(m_anticipacion);
    colGenerales->addWidget(g);
    colGenerales->addStretch(1);
    m_paginas->addTab(generales, QStringLiteral("Generales"));

    // ---- Extras y festivos ----
    auto *extras = new QWidget(m_paginas);
    auto *rejilla = new QGridLayout(extras);
    g = creaGrupo(QStringLiteral(" Tratamiento de horas extras "), extras, f);
    lista(76, "&Sábados:", ListasFijas::lfHorasExtras);
    lista(77, "&Descansos:", ListasFijas::lfHorasExtras);
    lista(78, "&Festivos:", ListasFijas::lfHorasExtras);
    lista(196, "T&ratamiento de tiempo extra:", ListasFijas::lfTratamientoExtras);
    check(188, "Tope de dobles corte semanal:");
    check(307, "Incidencia festivo en descansos:");
    rejilla->addWidget(g, 0, 0);
    g = creaGrupo(QStringLiteral(" Captura obligatoria del motivo de autorización de: "), extras, f);
    check(171, "&Horas extras:");
    check(172, "D&escanso trabajado:");
    check(169, "Permiso con &goce:");
    check(173, "&Permiso con goce de entrada:");
    check(170, "Permiso sin g&oce:");
    check(174, "Permiso sin goce de e&ntrada:");
    rejilla->addWidget(g, 0, 1);
    g = creaGrupo(QStringLiteral("Se puede autorizar como extras o descanso trabajado: "), extras, f);
    // Kept in members because their enabled state follows check box 74, or 75 for the holidays,
    // both created further down in this tab.
    m_sabados = check(240, "Sábados:");
    m_descansos = check(241, "Descansos:");
    m_festivos = check(207, "Festivos:");
    rejilla->addWidget(g, 1, 0);
    g = creaGrupo(QStringLiteral("Motivo de captura manual de checadas: "), extras, f);
    m_permitirCaptura = check(243, "Per&mitir captura:");
    m_capturaObligatoria = check(244, "Captura o&bligatoria:");
    rejilla->addWidget(g, 1, 1);
    g = creaGrupo(QStringLiteral(" Requiere autorización para pago "), extras, f);
    m_horasExtras = check(74, "Horas e&xtras:");
    m_festivosTrabajados = check(75, "Festivos &trabajados:");
    rejilla->addWidget(g, 2, 0);
    g = creaGrupo(QStringLiteral("Requiere autorización de aprobaciones para pago"), extras, f);
    check(180, "Aprobar a&utorizaciones:");
    rejilla->addWidget(g, 2, 1);
    rejilla->setRowStretch(3, 1);
    m_paginas->addTab(extras, QStringLiteral("Extras y festivos"));

    // ---- Tarjetas ----
    auto *tarjetas = new QWidget(m_paginas);
    auto *colTarjetas = new QVBoxLayout(tarjetas);
    g = creaGrupo(QStringLiteral(" Tarjetas de proximidad "), tarjetas, f);
    m_longitudCodigo = numero(183, "Longitud del código:", MascaraNumerica::mnDiasNoFraccion);
    auto *filaPrefijo = new QWidget(g);
    auto *hPrefijo = new QHBoxLayout(filaPrefijo);
    hPrefijo->setContentsMargins(0, 0, 0, 0);
    auto *prefijo = creaGlobal<VelaEdit>(184, filaPrefijo);
    prefijo->setMaximumWidth(120);
    // Stored as a plain QWidget, and cast back to QLineEdit in okClick. The control must remain a
    // QLineEdit descendant, since the result of that cast is used directly.
    m_prefijo = prefijo;
    hPrefijo->addWidget(prefijo);
    hPrefijo->addWidget(new QLabel(QStringLiteral("( Hexadecimal )"), filaPrefijo));
    hPrefijo->addStretch(1);
    agregaFila(f, QStringLiteral("Prefijo ( Facility Code ):"), filaPrefijo)->setBuddy(prefijo);
    colTarjetas->addWidget(g);
    g = creaGrupo(QStringLiteral("Tipo de Terminal Vrx"), tarjetas, f);
    lista(343, "Tipo de Terminal:", ListasFijas::lfTipoGafeteTerminal);
    colTarjetas->addWidget(g);
    colTarjetas->addStretch(1);
    m_paginas->addTab(tarjetas, QStringLiteral("Tarjetas"));

    // clicked is emitted for user actions and not for setChecked, so values set by code do not
    // reach these handlers. That is why formShow sets the dependent states itself.
    connect(m_festivosTrabajados, &QCheckBox::clicked, this, [this] { alCambiarFestivos(); });
    connect(m_horasExtras, &QCheckBox::clicked, this, [this] { alCambiarExtras(); });
    connect(m_permitirCaptura, &QCheckBox::clicked, this, [this] { alCambiarCaptura(); });
}

void GlobalAsistencia::formShow()
{
    // The base goes first, so that the states below are worked out from what the controls hold
    // after it.
    BaseGlobal::formShow();
    m_paginas->setCurrentIndex(0);
    m_festivos->setEnabled(m_festivosTrabajados->isChecked());
    m_sabados->setEnabled(m_horasExtras->isChecked());
    // Rest days follow the same rule as Saturdays, so both are ruled by check box 74.
    m_descansos->setEnabled(m_sabados->isEnabled());
    m_capturaObligatoria->setEnabled(m_permitirCaptura->isChecked());
    // A length of 0 would make okClick refuse even an empty prefix, because 0 >= 0. It is replaced
    // with 6, which lets prefixes of up to five characters through.
    if (m_longitudCodigo->valorEntero() == 0) {
        m_longitudCodigo->setValue(kAsistenciaLongitudOmision);
    }
}

void GlobalAsistencia::alCambiarFestivos()
{
    // Only the enabled state changes. The holiday box keeps its check mark, so switching 75 off
    // and on again brings back the earlier choice.
    m_festivos->setEnabled(m_festivosTrabajados->isEnabled() && m_festivosTrabajados->isChecked());
}

void GlobalAsistencia::alCambiarExtras()
{
    // The ruling box must be enabled as well as checked. As with holidays, the dependent marks are
    // kept while disabled.
    const bool activo = m_horasExtras->isEnabled() && m_horasExtras->isChecked();
    m_sabados->setEnabled(activo);
    m_descansos->setEnabled(activo);
}

void GlobalAsistencia::alCambiarCaptura()
{
    const bool activo = m_permitirCaptura->isChecked();
    m_capturaObligatoria->setEnabled(activo);
    // Unlike the overtime and holiday boxes, this one is also cleared: a capture that is not
    // allowed cannot stay marked as compulsory.
    if (!activo) {
        m_capturaObligatoria->setChecked(false);
    }
}

void GlobalAsistencia::okClick()
{
    const auto *prefijo = qobject_cast<const QLineEdit *>(m_prefijo);
    // The prefix must be strictly shorter than the code. With a length of 6, five characters pass
    // and six are refused. Only the number of characters is compared here, not whether they are
    // hexadecimal digits.
    if (prefijo->text().length() >= m_longitudCodigo->valorEntero()) {
        // Page 2 is the cards tab and page 0, used below, the general one. The numbers follow the
        // order of the addTab calls, so a tab inserted or moved in the constructor changes them.
        // The page is brought forward before the focus is set, since a field on a hidden page
        // cannot show it.
        m_paginas->setCurrentIndex(2);
        dialogoError(QString::fromUtf8(kAsistenciaErrorPrefijo), QString::fromUtf8(kAsistenciaPrefijoLargo),
                     0);
        m_prefijo->setFocus();
        return;
    }
    // Zero is accepted; -1 is the first value refused.
    if (m_anticipacion->valorEntero() < 0) {
        m_paginas->setCurrentIndex(0);
        dialogoError(QString::fromUtf8(kAsistenciaErrorPlan), QString::fromUtf8(kAsistenciaPlanNegativo), 0);
        m_anticipacion->setFocus();
        return;
    }
    // Reached only when both checks pass. Each failed check returns early, so the user sees one
    // error at a time and nothing is handed to the base.
    okBase();
}

} // namespace cardo
