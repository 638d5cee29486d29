#pragma once

#include "process/widgets/cx_base_wizard.h"

#include <QDateTime>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace cardo {

class ClientDataSet;

// A group of check boxes whose items carry a number: its selection is the comma list of the
// numbers of the checked items, in item order.
class GrupoChecksEnvio final
{
public:
    GrupoChecksEnvio(QGroupBox *grupo, const std::vector<std::pair<QString, int>> &items, int columnas);
    QGroupBox *grupo() const { return m_grupo; }
    QCheckBox *item(int i) const { return m_items.at(std::size_t(i)).first; }
    int cuantos() const { return int(m_items.size()); }
    QString lista() const;
    // Checks the items of the list's numbers (a text that is not a list of integers is an Error)
    // and unchecks the others.
    void marca(const QString &lista);
    int seleccionados() const;
    // The checked items' numbers in item order.
    std::vector<int> numeros() const;

private:
    QGroupBox *m_grupo;
    std::vector<std::pair<QCheckBox *, int>> m_items;
};

// The calendar of a scheduled report sending: the frequency chosen on the first page and one page
// per frequency (daily, weekly, monthly by days of the month or by weekdays of given weeks,
// hourly, special once), with their checks; it builds the calendar's part of the parameter list
// that stores the sending. Never shown by itself.
class WizReportesBaseFiltro : public CxBaseWizard
{
    Q_OBJECT
public:
    enum Frecuencia { Diario = 0, Semanal = 1, Mensual = 2, PorHora = 3, Especial = 4 };
    struct PaginaFrecuencia
    {
        QWidget *pagina = nullptr;
        QDateEdit *fecha = nullptr;
        QLineEdit *hora = nullptr;
        QLineEdit *repeticion = nullptr; // daily, weekly and hourly pages
        QCheckBox *notificacion = nullptr;
    };

    // ahora: the moment that the checks take as now; year: the session's year, for the days of
    // the month.
    WizReportesBaseFiltro(std::function<QDateTime()> ahora, std::function<int()> year, bool envio,
                          QWidget *parent = nullptr);

    QComboBox *frecuencia() const { return m_frecuencia; }
    const PaginaFrecuencia &pagina(int frecuencia) const { return m_paginas.at(std::size_t(frecuencia)); }
    GrupoChecksEnvio &diasSemana() { return *m_diasSemana; }
    GrupoChecksEnvio &meses() { return *m_meses; }
    GrupoChecksEnvio &diasMes() { return *m_diasMes; }
    GrupoChecksEnvio &semanasMes() { return *m_semanasMes; }
    GrupoChecksEnvio &diasMesSemana() { return *m_diasMesSemana; }
    QRadioButton *porDiasMes() const { return m_porDiasMes; }
    QRadioButton *porDiasSemana() const { return m_porDiasSemana; }
    int frecuenciaElegida() const;

    // The four digits HHMM of an hour as typed under the mask "99:99" (blank parts are zeros);
    // empty when nothing was typed.
    static QString horaCuatroDigitos(const QString &texto);
    static bool horaValida(const QString &hhmm);
    // Whether one checked month of the year holds every checked day (days up to 29 pass,
    // "Último" passes whatever the months).
    static bool diasDelMesValidos(const std::vector<int> &dias, const std::vector<int> &meses, int year);

protected:
    // The calendar of the row: its date, hour, repetition and notice on every page, and the
    // checks of the weekly and monthly pages.
    void cargaCalendario(const ClientDataSet &ds);
    // Every page's date today, hour now, repetitions 1 (8 hourly): a new frequency chosen.
    void reiniciaFechas();
    // Forward from Parametros (after the subclass's checks): the page of the chosen frequency
    // follows it. Forward from a frequency page: its checks.
    void antesDeMoverBase(bool &canMove);
    void muestraPaginaFrecuencia();
    // The calendar's entries of the list and the summary's frequency lines.
    void cargaParametrosCalendario();
    void describeCalendario();
    // The parameters page's layout, for the subclass's controls above the frequency.
    QWidget *paginaFrecuenciaActual() const;
    QString horaTexto() const;
    // The summary page's texts with its description, and the parameters page's layout: a column
    // holding the form that is returned.
    QFormLayout *preparaPaginas(const QString &descripcionEjecucion, QVBoxLayout *&columna);
    std::function<QDateTime()> m_ahora;

private:
    bool validaPagina(int frecuencia);
    bool validaHora(const PaginaFrecuencia &p);
    bool validaRepeticion(const PaginaFrecuencia &p, int maximo);
    void habilitaMensual();

    std::function<int()> m_year;
    QComboBox *m_frecuencia = nullptr;
    std::array<PaginaFrecuencia, 5> m_paginas;
    std::unique_ptr<GrupoChecksEnvio> m_diasSemana;
    std::unique_ptr<GrupoChecksEnvio> m_meses;
    std::unique_ptr<GrupoChecksEnvio> m_diasMes;
    std::unique_ptr<GrupoChecksEnvio> m_semanasMes;
    std::unique_ptr<GrupoChecksEnvio> m_diasMesSemana;
    QRadioButton *m_porDiasMes = nullptr;
    QRadioButton *m_porDiasSemana = nullptr;
};

} // namespace cardo
