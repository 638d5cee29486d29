#pragma once

#include "ui/core/vela_dlg_modal.h"
#include "ui/forms/base_edicion.h"

#include <QString>

#include <vector>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace cardo {

class DmCatalogos;
class Field;

// "Capturar nota": the reason of a change of a period, or a reminder. "&Continuar" with an empty
// note says that one is needed and stays open.
class EditCapturaNota final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EditCapturaNota(QWidget *parent = nullptr);
    QPlainTextEdit *nota() const { return m_nota; }
    QString texto() const;
    void accept() override;

private:
    QPlainTextEdit *m_nota;
};

// The edit dialog of a payroll period ("cdsPeriodo"): header, pages "Configuración", "Totales"
// and "Bitácora" (who changed it, when, and the log of notes). The controls follow the period's
// status and stamping status; the days follow the dates; a change of "Debe timbrarse:" is saved
// only with a note.
class EditCatPeriodos final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 145;
    static constexpr int kAyuda = 60623;
    static constexpr const char *kSeparador = "--------------------------------------------";

    explicit EditCatPeriodos(DmCatalogos &dm, QWidget *parent = nullptr);
    // Stops following the record's changes before the dialog's parts go.
    ~EditCatPeriodos() override;

    QWidget *control(const QString &campo) const;
    QTabWidget *paginas() const { return m_paginas; }
    QPushButton *agregaNota() const { return m_agregaNota; }
    // Asks for a note and puts it on top of the period's log; false when none was given.
    bool agregarNota();

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void escribirCambios() override;

private:
    void aplicaEstado();
    void alCambiarCampo(const Field *campo);
    QWidget *agrega(QWidget *w, const char *campo);

    DmCatalogos &m_dm;
    std::vector<QWidget *> m_controles;
    // The controls that the status rule opens and closes.
    std::vector<QWidget *> m_editables;
    QTabWidget *m_paginas;
    QPushButton *m_agregaNota;
    bool m_aplicando = false;
};

} // namespace cardo
