package org.bayline.game;

/**
 * The publisher service's answers to the game. Callable from any thread at any time, also before
 * the game is up: each only queues the answer, which the game takes at the start of its next
 * frame (src/engine/services/android/android_publisher.cpp defines these natives).
 */
public final class PublisherReceiver {
    private PublisherReceiver() {}

    /** A rewarded video was watched to the end; `info` must not be empty (the unlock key will do). */
    public static native void callMsg(String info);

    /** A rewarded video failed or was closed early. */
    public static native void callFail(String info);

    /** The channel information, a JSON object; the game reads "showExit" (boolean). */
    public static native void callChannel(String info);

    /** Any other receiver method of the game, by name. */
    public static native void send(String method, String info);
}
