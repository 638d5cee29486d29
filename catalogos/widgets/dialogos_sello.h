#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace cardo {

// Asks for the password of a seal's private key. The typed text lives only in the edit: it is
// emptied whenever the dialog shows and as soon as the caller has taken it.
class PreguntaPassWordSAT final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit PreguntaPassWordSAT(QWidget *parent = nullptr);
    // The typed password, emptied from the edit as it is handed over.
    QString tomaClave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_password;
};

// Shows the password dialog (one form kept for the whole run); the password when closed with OK,
// nothing on Cancel.
std::optional<QString> preguntaPassWordSAT();

// The failure of a seal's file: the headline, the possible causes and, on request, the crypto
// library's detail.
class ErrorArchivosSello final : public VelaDlgModal
{
    Q_OBJECT
public:
    ErrorArchivosSello(const QString &error, const QString &detalle, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void verDetalle();

    QString m_error;
    QLabel *m_lblError;
    QPushButton *m_verDetalle;
    QWidget *m_pnlDetalle;
    QPlainTextEdit *m_detalle;
};

void muestraErrorArchivosSello(const QString &error, const QString &detalle);

} // namespace cardo
