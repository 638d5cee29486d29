-- The employees' kiosk PINs: a salted SHA-256 of the PIN, never the PIN itself. Resetting an
-- employee's PIN removes the row, and the kiosk asks the employee for a new one at the next
-- sign-in.

CREATE TABLE KIOSCO_NIP (
    CB_CODIGO INTEGER NOT NULL PRIMARY KEY,
    KN_SAL VARCHAR(32) NOT NULL,
    KN_HASH VARCHAR(64) NOT NULL,
    KN_FECHA DATE,
    FOREIGN KEY (CB_CODIGO) REFERENCES EMPLEADO (CB_CODIGO) ON DELETE CASCADE
);
