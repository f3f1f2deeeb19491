"""A speech server for Orca that writes what it is given to speak, one line each, into the file
named by DOSEWICK_ORCA_SPEECH_LOG, and makes no sound. Orca loads it by the module name in its
"speechServerFactory" setting (orca_listen.py puts it there and this folder on PYTHONPATH).

Each line is "<seconds since the server started> <kind>: <text>", kind being "speech", "key" (key
echo) or "char"."""

import os
import time

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "Dosewick speech log"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    @staticmethod
    def shutdownActiveServers():
        if SpeechServer._active is not None:
            SpeechServer._active.shutdown()

    def __init__(self):
        super().__init__()
        self._start = time.monotonic()
        # Line-buffered and appended to: the driver writes its own marks into the same file.
        self._out = open(os.environ["DOSEWICK_ORCA_SPEECH_LOG"], "a", encoding="utf-8", buffering=1)

    def _write(self, kind, text):
        if self._out.closed:
            return
        flat = " ".join(str(text).split())
        self._out.write("%.3f %s: %s\n" % (time.monotonic() - self._start, kind, flat))

    def getInfo(self):
        return [self.getFactoryName(), "log"]

    def getVoiceFamilies(self):
        return []

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._write("speech", text)

    def speakCharacter(self, character, acss=None):
        self._write("char", character)

    def speakKeyEvent(self, event, acss=None):
        self._write("key", getattr(event, "event_string", event))

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _acss in utteranceIterator:
            self._write("speech", context.utterance)
            progressCallback(context, speechserver.SayAllContext.COMPLETED)

    def shutdown(self):
        if not self._out.closed:
            self._out.close()
        SpeechServer._active = None
