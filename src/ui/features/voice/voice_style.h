#pragma once

#include <QColor>

class QWidget;

namespace solmek {

// The speech page, its waveform and input area, and the voice recorder button.
struct VoiceStyle {
    // Status word colours, by conversation state.
    QColor statusIdle;
    QColor statusConnecting;
    QColor statusListening;
    QColor statusThinking;
    QColor statusSpeaking;
    QColor muteOff;
    QColor muteOn;
    QColor controlFill;
    QColor closeFill;
    QColor closeBorder;
    QColor closeGlyph;
    QColor instruction;
    QColor waveformStars; // the donut's stars, at 60 %
    QColor monogramTint;
    QColor loader;
    QColor recordingDot;
    QColor buttonDisabled;
    int statusSize = 18;
    int statusWeight = 500;
    int labelWeight = 500; // "Speak"
    qreal statusSpacing = 1.2;
    int statusTop = 60;
    int instructionSize = 16;
    qreal instructionSpacing = 0.8;
    int instructionBottom = 120;
    int muteDiameter = 60;
    int muteBottom = 40;
    qreal controlBorder = 1.5;
    int controlGlyph = 24;
    int closeDiameter = 32;
    int closeTop = 16;
    int closeRight = 20;
    int monogramBox = 200;
    int monogramPadding = 40;
    int loaderSize = 40;
    qreal loaderStroke = 2;
    int loaderGap = 32;
    int loadingTextSize = 16;
    // The interaction input area.
    int areaSide = 16;
    int areaVertical = 12;
    int fieldMinHeight = 44;
    int fieldMaxHeight = 120;
    int fieldPadX = 18;
    int fieldPadY = 14;
    int fieldTextSize = 15;
    qreal borderWidth = 0.5;
    int pillHeight = 40;
    int pillPadX = 14;
    int rowPadX = 12;
    int rowPadY = 8;
    // The recorder strip.
    int dotDiameter = 10;
    int stripPadX = 16;
    int stripPadY = 12;

    static VoiceStyle forWidget(const QWidget *widget = nullptr);
};

} // namespace solmek
