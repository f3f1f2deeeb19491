#!/usr/bin/env bash
# Prints through a real default printer: a private CUPS scheduler with a CUPS-PDF queue as the
# default, started and stopped here, so the system's own printing is never touched.
#   cups_print.sh TEST_EXECUTABLE
# Exits 77 (skipped) where a scheduler cannot be run: not root, or CUPS / CUPS-PDF / poppler missing.
set -uo pipefail
program=$1

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "the CUPS-PDF backend runs only under a scheduler started as root"
for tool in cupsd lpadmin lpstat pdfinfo pdftotext pdftoppm; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (packages cups, printer-driver-cups-pdf, poppler-utils)"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the CUPS-PDF backend is not installed (printer-driver-cups-pdf)"
[ -w /etc/cups ] || skip "/etc/cups is not writable for the queue's CUPS-PDF settings"

queue=DosewickTest$$
work=$(mktemp -d /tmp/dosewick-cups.XXXXXX)
# The filters run as the scheduler's unprivileged user and need to reach the spool.
chmod 755 "$work"
mkdir -p "$work/etc" "$work/spool/tmp" "$work/cache" "$work/state" "$work/log" "$work/out" "$work/bin/backend"
chmod 755 "$work/spool" "$work/bin" "$work/bin/backend"
chmod 1777 "$work/spool/tmp"
# The system's filters and backends, and one more: a printer that takes a job and then fails it,
# which the scheduler aborts under ErrorPolicy abort-job.
for part in /usr/lib/cups/*; do
    [ "$(basename "$part")" = backend ] || ln -s "$part" "$work/bin/"
done
ln -s /usr/lib/cups/backend/* "$work/bin/backend/"
cat >"$work/bin/backend/dosewickfail" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && exit 0 # no devices to discover
cat "${6:-/dev/stdin}" >/dev/null
echo "ERROR: the printer failed the job" >&2
exit 1 # CUPS_BACKEND_FAILED
BACKEND
chmod 755 "$work/bin/backend/dosewickfail"
cupsd_pid=
cleanup() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
    rm -f "/etc/cups/cups-pdf-$queue.conf"
    rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/cups-files.conf" <<CONF
ServerRoot $work/etc
ServerBin $work/bin
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
SystemGroup root
CONF
cat >"$work/cupsd.conf" <<CONF
Listen $work/cups.sock
Browsing No
LogLevel warn
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
# CUPS-PDF reads a queue's own settings from /etc/cups/cups-pdf-QUEUE.conf.
printf 'Out %s\n' "$work/out" >"/etc/cups/cups-pdf-$queue.conf"

cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER=$work/cups.sock
for _ in $(seq 50); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.2
done
lpstat -r >/dev/null 2>&1 || skip "the private CUPS scheduler did not start: $(tail -3 "$work/log/error_log" 2>/dev/null)"

# Ghostscript's PostScript output, the queue's default way to CUPS-PDF, turns a page with any
# transparency into one bitmap and garbles the text of the rest; pdftocairo keeps text as text.
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd \
    -o pdftops-renderer-default=pdftocairo 2>/dev/null &&
    lpadmin -d "$queue" || skip "the CUPS-PDF queue could not be set up"

export QT_QPA_PLATFORM=offscreen
DOSEWICK_PDF_OUT=$work/out timeout 180 "$program" printsOnDefaultPrinter || {
    echo "scheduler log:"
    tail -20 "$work/log/error_log"
    exit 1
}

failed() {
    echo "scheduler log:"
    tail -20 "$work/log/error_log"
    exit 1
}

# One queue of each kind beside it, for what the user is told of each.
add_queue() { lpadmin -p "$queue$1" -E -v "$2" -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd 2>/dev/null || failed; }
add_queue Stopped "cups-pdf:/$queue"
cupsdisable "${queue}Stopped"
# Nothing listens on the discard port: the device never answers, and the job waits for it.
add_queue Unreachable socket://127.0.0.1:9
add_queue Rejecting "cups-pdf:/$queue"
cupsreject "${queue}Rejecting"
# A printer that takes the job and then fails it: the queue looked ready, yet nothing was printed.
add_queue Fail dosewickfail:/
DOSEWICK_QUEUES=$queue timeout 240 "$program" whatEachQueueTells || failed
for kind in Stopped Unreachable Rejecting Fail; do lpadmin -x "$queue$kind"; done

# No printer at all: nothing is printed and a PDF file is offered instead.
lpadmin -x "$queue"
DOSEWICK_NO_PRINTER=1 timeout 180 "$program" offersPdfWithoutPrinter
