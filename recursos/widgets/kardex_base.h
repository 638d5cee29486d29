#pragma once

#include "recursos/widgets/controles_edicion.h"
#include "ui/forms/base_edicion.h"

#include <QString>

class QFormLayout;
class QLabel;
class QTabWidget;

namespace cardo {

class DmRecursos;
class Field;
class MemoTabla;
class VelaClientDataSet;
class VelaDBEdit;
class VelaDBFecha;
class VelaLookupDataSet;

// The base of every dialog of a kardex movement: it edits the one row of the kardex edit data set
// (cdsEditHisKardex) that the data module appended or placed on the movement. It shows the
// movement's date ("Movimiento:") and comment, the movement's own page first, the notes
// ("Observaciones") and the log ("Bitácora": when and by whom it was last changed, its level,
// status and whether a global process made it). The add, delete and modify buttons and the
// navigator are hidden: a dialog never adds or deletes movements itself.
//
// Rights: those of the kardex history (17); outside supervisor mode a movement of a system type
// (TB_SISTEMA "S") also needs bit 32 of that entry, so it opens read-only without it. OK saves and
// closes once nothing is pending; a save that the server refused leaves the dialog in edit.
class KardexBase : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 17;
    static constexpr int kBitSistema = 32;

    KardexBase(DmRecursos &dm, const char *caption, const char *pagina, int ayuda, QWidget *parent = nullptr);
    ~KardexBase() override;

    DmRecursos &dm() const { return m_dm; }
    VelaClientDataSet &kardex() const;
    VelaDBFecha *fecha() const { return m_fecha; }
    VelaDBEdit *comenta() const { return m_comenta; }
    MemoTabla *nota() const { return m_nota; }
    QTabWidget *paginas() const { return m_paginas; }
    QWidget *paginaGeneral() const { return m_general; }
    QFormLayout *formaGeneral() const { return m_formaGeneral; }
    QLabel *fechaLabel() const { return m_fechaLabel; }

protected:
    // Opens the users and movement types, then the kardex edit row, binds it and runs
    // conectaMovimiento for the dialog's own lookups and state.
    void conectaDatos() override;
    virtual void conectaMovimiento() {}
    // The save. OK's clean save closes the dialog right after, whose controls then show nothing of
    // the row posted nor of what the server's answer put in it: kept, the dialog shows its next
    // movement over them. A dialog that stays open shows the row as the save left it.
    void escribirCambios() override;
    bool checkDerechos(BitDerecho bit) const override;
    void showEvent(QShowEvent *event) override;

    template <class Control> Control *control(const char *campo, QWidget *padre = nullptr)
    {
        return creaControlCampo<Control>(campo, padre != nullptr ? padre : m_general, dataSource());
    }
    // A row of the movement's own page.
    QLabel *renglon(const char *etiqueta, QWidget *control);
    // A lookup of the tables or the catalogs module by name, connected; nullptr when neither has it.
    VelaLookupDataSet *lookup(const char *nombre) const;
    bool tieneDerecho(int indice, int bit) const;
    bool globalBooleano(int global) const;
    // The row's field text (empty without the row or the field).
    QString texto(const char *campo) const;
    // False, after the error box, when the position is known and inactive.
    bool puestoValido(const QString &puesto) const;

private:
    // Whether the save left the row as cierraSiGrabado closes the dialog on.
    bool grabado() const;
    void cierraSiGrabado();

    DmRecursos &m_dm;
    QLabel *m_fechaLabel;
    VelaDBFecha *m_fecha;
    VelaDBEdit *m_comenta;
    QTabWidget *m_paginas;
    QWidget *m_general;
    QFormLayout *m_formaGeneral;
    MemoTabla *m_nota;
    // OK's click is saving: a clean save closes the dialog right after.
    bool m_okGraba = false;
};

} // namespace cardo
