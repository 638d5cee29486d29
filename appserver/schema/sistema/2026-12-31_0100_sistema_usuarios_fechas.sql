-- The administration screens' dates of a user: the last password change (a date) and the last
-- exit (a date and time). Existing users start without either.

ALTER TABLE USUARIO ADD COLUMN US_FEC_PWD DATE;
ALTER TABLE USUARIO ADD COLUMN US_FEC_OUT DATETIME;
